# Unity builds: each target's sources are compiled a few at a time in one
# translation unit, so the standard library and the test framework are parsed
# once per batch instead of once per file.
#
# The sources below define names at file scope (helpers in unnamed namespaces,
# file constants) that other files of the same target define too; they are
# compiled on their own.
set(PL_UNITY_SEPARATE_SOURCES
  # These benchmarks build in a batch too; their own baseline loops stay
  # compiled as they were measured until they are measured batched.
  bench/cards_match_bench.cpp
  bench/coa_bench_conset.cpp
  bench/coa_bench_index.cpp
  bench/deck_reading_bench_groups.cpp
  bench/library_bench_eml.cpp
  project/accounts/index_data_load.cpp
  project/bulks/install_bulk_classes.cpp
  project/bulks/installation_bulk_commit.cpp
  project/bulks/installation_bulk_in_memory.cpp
  project/bulks/installation_bulk_set.cpp
  project/bulks/installation_bulk_set_commit.cpp
  project/bulks/installation_bulk_set_in_memory.cpp
  project/config/area_item_set.cpp
  project/config/config_conversion.cpp
  project/config/config_currency.cpp
  project/config/config_in_memory.cpp
  project/config/config_in_memory_test.cpp
  project/config/item_set_in_memory.cpp
  project/config/process_cards.cpp
  project/config/project_card_values.cpp
  project/config/streams_config_test.cpp
  project/core/gui_lists.cpp
  project/core/scenario_dirs.cpp
  project/core/sizer_options.cpp
  project/costengine/config_processing.cpp
  project/costengine/cost_runs.cpp
  project/costengine/cost_runs_test.cpp
  project/costengine/cost_write_back.cpp
  project/costengine/data_share_metrics.cpp
  project/costengine/equipment_evaluation.cpp
  project/costengine/equipment_sizing.cpp
  project/costengine/interim_report.cpp
  project/costengine/message_report.cpp
  project/costengine/post_cost_updates.cpp
  project/costengine/project_evaluation.cpp
  project/costengine/simulation_import_steps.cpp
  project/costengine/simulation_utilities.cpp
  project/costengine/unit_basis.cpp
  project/decks/specs_file.cpp
  project/facade/project_texts.cpp
  project/facade/sim_items.cpp
  project/flatfiles/insulation_file.cpp
  project/flatfiles/pipe_spec_file_test.cpp
  project/flatfiles/text_deck_test.cpp
  project/libraries/eml_import.cpp
  project/libraries/eml_object.cpp
  project/libraries/library_upgrade.cpp
  project/libraries/ucl_entry_set.cpp
  project/libraries/ucl_object_cards.cpp
  project/objecttree/counters.cpp
  project/objecttree/cpl_project.cpp
  project/objecttree/name_generators.cpp
  project/objecttree/object_cache.cpp
  project/objecttree/object_links.cpp
  project/objecttree/object_relations.cpp
  project/objecttree/project_explosion.cpp
  project/objecttree/project_files.cpp
  project/objecttree/project_object_area_explosion.cpp
  project/objecttree/project_object_card_files.cpp
  project/objecttree/project_object_display_name.cpp
  project/objecttree/project_object_sizing.cpp
  project/session/cache_functions.cpp
  project/session/currency_list.cpp
  project/session/project_cache.cpp
  project/session/project_config_files.cpp
  project/session/project_functions.cpp
  project/session/project_item_lists.cpp
  project/session/project_merge.cpp
  project/session/project_merge_test.cpp
  project/session/project_renumbering.cpp
  project/session/reference_numbers.cpp
  project/session/scenario_packing.cpp
  project/session/spec_export.cpp
  project/session/spec_import_names.cpp
  project/templates/template_attributes.cpp
  project/templates/template_units.cpp
  project/testing/old_scenario_std.cpp
  project/upgrade/external_files_update_test.cpp
  project/upgrade/flat_file_update.cpp
  project/upgrade/insulation_maps.cpp
  project/upgrade/project_upgrade.cpp
  project/upgrade/std_links.cpp
  tools/costengine/results_files.cpp
  tools/plhost/archive_commands.cpp
  tools/plhost/bulk_commands.cpp
  tools/plhost/card_file_commands.cpp
  tools/plhost/coa_commands.cpp
  tools/plhost/component_cost_commands.cpp
  tools/plhost/config_apply_command.cpp
  tools/plhost/config_commands.cpp
  tools/plhost/conset_commands.cpp
  tools/plhost/cost_commands.cpp
  tools/plhost/deck_commands.cpp
  tools/plhost/deck_convert_command.cpp
  tools/plhost/deck_export_command.cpp
  tools/plhost/evaluation_commands.cpp
  tools/plhost/flat_file_commands.cpp
  tools/plhost/host_commands.cpp
  tools/plhost/import_commands.cpp
  tools/plhost/import_component_command.cpp
  tools/plhost/import_legacy_command.cpp
  tools/plhost/import_simulation_command.cpp
  tools/plhost/indices_commands.cpp
  tools/plhost/library_open_command.cpp
  tools/plhost/library_ucl_commands.cpp
  tools/plhost/main_road.cpp
  tools/plhost/project_commands.cpp
  tools/plhost/scenario_commands.cpp
  tools/plhost/scenario_merge_commands.cpp
  tools/plhost/sizing_commands.cpp
  tools/plhost/spec_deck_commands.cpp
  tools/plhost/stream_report_command.cpp
  tools/plhost/upgrade_commands.cpp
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
