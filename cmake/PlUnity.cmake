# Unity builds: each target's sources are compiled a few at a time in one
# translation unit, so the standard library and the test framework are parsed
# once per batch instead of once per file. A name defined at file scope (a
# helper in an unnamed namespace, a file constant) that another source of the
# same target defines too breaks the batch both fall in: name each for what it
# does, or keep one in a header of the folder.
#
# Sources compiled on their own all the same:
set(PL_UNITY_SEPARATE_SOURCES
  # benchmarks whose baseline loops stay compiled as they were measured.
  bench/cards_match_bench.cpp
  bench/coa_bench_conset.cpp
  bench/coa_bench_index.cpp
  bench/deck_reading_bench_groups.cpp
  bench/library_bench_eml.cpp
)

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
