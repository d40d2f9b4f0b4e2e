# Unity builds: each target's sources are compiled a few at a time in one
# translation unit, so the standard library and the test framework are parsed
# once per batch instead of once per file.
#
# The sources below define names at file scope (helpers in unnamed namespaces,
# file constants) that other files of the same target define too; they are
# compiled on their own.
set(PL_UNITY_SEPARATE_SOURCES
  bench/cards_match_bench.cpp
  bench/coa_bench_conset.cpp
  bench/coa_bench_index.cpp
  bench/deck_reading_bench_groups.cpp
  bench/library_bench_eml.cpp
  bench/project_scale_bench.cpp
  platform/base/value_slot.cpp
  platform/installation/layout_test.cpp
  platform/installation/pxprop_data_test.cpp
  platform/installation/templates_data_test.cpp
  platform/objstore/loader_test.cpp
  platform/objstore/object_text_test.cpp
  platform/objstore/open_files.cpp
  platform/proplib/report_calls.cpp
  platform/proplib/sizing_tasks.cpp
  platform/ui/message_box.cpp
  platform/ui/progress.cpp
  platform/ui/rename_import_dialog.cpp
  platform/ui/text_output.cpp
  platform/util/drawing_ref.cpp
  platform/vdb/flowsheet_methods_test.cpp
  platform/vdb/notify_test.cpp
  platform/vdb/property_holder_methods_test.cpp
  platform/vdb/record_test.cpp
  platform/vdb/reference_test.cpp
  platform/vdb/vds_file_test.cpp
  records/tests/EconItems_test.cpp
  records/tests/NamedMembers_test.cpp
  records/tests/RecordMethods_test.cpp
  records/tests/ReliefDepress_test.cpp
  records/tests/TopRecord_test.cpp
  runtime/arrays/ArrayCalls_test.cpp
  runtime/arrays/ArrayEngine_test.cpp
  runtime/core/VcpBaseRecord_test.cpp
  runtime/notify/Notifications_test.cpp
  runtime/records/Engine_test.cpp
  runtime/records/Failures_test.cpp
  runtime/records/RuntimeRecords_test.cpp
  runtime/records/VcpDataMover.cpp
  runtime/records/VcpSynchronizer.cpp
  runtime/records/VcpTestStream.cpp
  runtime/records/VcpTestStreamInherit.cpp
  simimport/blocks/exchanger_readers_test.cpp
  simimport/blocks/liquid_solids_readers_test.cpp
  simimport/blocks/reader_rows_test.cpp
  simimport/columns/jastrel_side_strippers.cpp
  simimport/columns/wystral_connections.cpp
  simimport/columns/wystral_side_equipment.cpp
  simimport/testing/share_fb_streams.cpp
  simimport/testing/share_fr_reactors.cpp
  simimport/testing/share_fr_rotating.cpp
  simimport/testing/share_fw.cpp
)

# The parts on the path of every record property read and write. In an
# optimised build they are compiled file by file, as they were measured: in a
# batch GCC inlines less (its growth limits are per translation unit), and a
# property write through the shared module came out about a tenth slower.
set(PL_UNITY_SEPARATE_PARTS_OPTIMISED pl_com pl_vdb pl_runtime)

# Every target defined in <dir> and below.
function(pl_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    pl_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# pl_apply_unity_exceptions()
# Called once every target is defined.
function(pl_apply_unity_exceptions)
  pl_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    if(NOT PL_SANITIZE AND target IN_LIST PL_UNITY_SEPARATE_PARTS_OPTIMISED)
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE absolute)
      cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      if(relative IN_LIST PL_UNITY_SEPARATE_SOURCES)
        set_source_files_properties(${absolute} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
