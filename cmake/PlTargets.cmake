# Helpers shared by every layer's CMakeLists.

include(CheckLinkerFlag)
# GNU ld packs relative relocations (DT_RELR) and marks the object with the C
# library's GLIBC_ABI_DT_RELR version, without which the loader refuses the
# packed table; lld 14 packs them but leaves the mark out.
check_linker_flag(CXX "-fuse-ld=bfd;LINKER:-z,pack-relative-relocs" PL_LINKER_PACKS_RELOCATIONS)

# The static parts that make up the shared module, in the order they were added,
# and the outside libraries they link.
set_property(GLOBAL PROPERTY PL_MODULE_PARTS "")
set_property(GLOBAL PROPERTY PL_MODULE_EXTERNAL_LIBS "")

# pl_add_part(<name> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# A static part of the module; its headers are found from the source root.
# Dependencies may be other parts (named pl_*) or outside libraries; tests that
# link a part get what it depends on.
function(pl_add_part name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_definitions(${name} PRIVATE PL_BUILDING_MODULE)
  # The module's thread-local state is a few words (the pending error text),
  # reached at a fixed offset instead of through __tls_get_addr on each use;
  # it fits the room the loader keeps for modules loaded at run time.
  target_compile_options(${name} PRIVATE -ftls-model=initial-exec)
  # The parts depend on one another only downwards (tools/check-layering.py
  # holds it, down to the symbols each leaves undefined): a program's link
  # names each part's archive once, before those it calls.
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY PL_MODULE_PARTS ${name})
  foreach(dep IN LISTS ARG_DEPS ARG_PUBLIC_DEPS)
    if(NOT dep MATCHES "^pl_")
      set_property(GLOBAL APPEND PROPERTY PL_MODULE_EXTERNAL_LIBS ${dep})
    endif()
  endforeach()
endfunction()

# The test code itself is compiled without optimisation, in every build: it is
# a small share of what the tests execute (the module's code keeps its build's
# optimisation), and optimising it took about half of compiling it.
set(PL_TEST_COMPILE_OPTIONS -O0)

# pl_test_headers: the test framework's headers, precompiled once for all test
# binaries rather than parsed in every batch or precompiled for each binary.
# The compilers take the header only where it was made with the same options
# and with no macro the test lacks, so this small program is compiled as a test
# is and defines nothing of its own.
if(PL_BUILD_TESTS)
  add_executable(pl_test_headers ${CMAKE_CURRENT_LIST_DIR}/precompiled_headers_main.cpp)
  target_link_libraries(pl_test_headers PRIVATE GTest::gmock GTest::gtest)
  target_compile_options(pl_test_headers PRIVATE ${PL_TEST_COMPILE_OPTIONS})
  target_precompile_headers(pl_test_headers PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endif()

# pl_add_test(<name> SOURCES ... DEPS ... [PRECOMPILED_HEADERS ...])
# One GoogleTest binary, registered with ctest under its own name and the
# label "sanitized" (run again under the sanitizers). It uses the shared
# precompiled test headers, or precompiles its own list.
function(pl_add_test name)
  if(NOT PL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRECOMPILED_HEADERS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${PL_TEST_COMPILE_OPTIONS})
  if(ARG_PRECOMPILED_HEADERS)
    target_precompile_headers(${name} PRIVATE ${ARG_PRECOMPILED_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM pl_test_headers)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "PL_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS sanitized)
  if(PL_SANITIZE)
    # The longest tables of kill points are walked at every third point only
    # (KillPointStride in platform/fs/test_child.h): under the sanitizers each
    # run costs several times as much, and the optimised build walks them whole.
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT PL_KILL_EVERY=3)
  endif()
endfunction()

# pl_pack_relocations(<target>)
# For the module and the programs the tests start again and again: their
# hundreds of thousands of relative relocations (most of them in the
# sanitizer build) are applied at each start from a table a few percent of
# the size, which costs the loader far less time and memory.
function(pl_pack_relocations target)
  if(PL_LINKER_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd "LINKER:-z,pack-relative-relocs")
  endif()
endfunction()

# pl_add_module(<name>)
# The shared library: every static part, whole, with only exported symbols visible.
function(pl_add_module name)
  get_property(parts GLOBAL PROPERTY PL_MODULE_PARTS)
  get_property(externals GLOBAL PROPERTY PL_MODULE_EXTERNAL_LIBS)
  list(REMOVE_DUPLICATES externals)
  add_library(${name} SHARED ${PROJECT_SOURCE_DIR}/platform/module.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  # Every part is linked whole, so that load-time registrations are kept; the
  # parts' own links between each other are satisfied inside the group.
  set(archives "")
  foreach(part IN LISTS parts)
    list(APPEND archives "$<TARGET_FILE:${part}>")
  endforeach()
  add_dependencies(${name} ${parts})
  # Archives named as link options are no dependencies of the link step by
  # themselves: without this the module would keep old code of a changed part.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${archives})
  target_link_options(${name} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
  # Every symbol the module uses must be found at link time. Not so under
  # clang's sanitizers: their run-time is linked into the programs that load
  # the module, not into the module.
  if(NOT (PL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()
  # Calls between the module's own exported functions bind inside the module
  # rather than through the PLT: hosts do not replace the module's functions.
  target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
  target_link_libraries(${name} PRIVATE ${externals})
  pl_pack_relocations(${name})
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
endfunction()

# pl_add_fuzz(<name> SOURCES ... [MAX_LEN <bytes>] [SEEDS <folder>] [RUNS <count>])
# A fuzz target: its harness linked with the module's parts. With PL_FUZZ
# (clang and the sanitizers) it is a libFuzzer program, listed with its
# longest input and seed folder in fuzz_targets.txt of the build folder for
# tools/run-fuzz.sh. In the sanitizer build with tests it is linked with a
# standalone driver (cmake/fuzz_replay_main.cpp) and registered as a test
# that feeds it its seeds and RUNS inputs made from them (the same on every
# run; fewer for the targets that write files for each input). Optimised
# builds make no fuzz target.
# pl_link_fuzz_targets links them once every part is known.
set(PL_FUZZ_REPLAY_RUNS 500 CACHE STRING "Inputs each fuzz target's test makes and runs, unless it names its own")
if(PL_FUZZ)
  file(WRITE ${PROJECT_BINARY_DIR}/fuzz_targets.txt "")
elseif(PL_SANITIZE AND PL_BUILD_TESTS)
  # The standalone driver, compiled once for every fuzz target.
  add_library(pl_fuzz_replay_main OBJECT ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
endif()
function(pl_add_fuzz name)
  if(NOT PL_FUZZ AND NOT (PL_SANITIZE AND PL_BUILD_TESTS))
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAX_LEN;SEEDS;RUNS" "SOURCES" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  if(NOT ARG_RUNS)
    set(ARG_RUNS ${PL_FUZZ_REPLAY_RUNS})
  endif()
  set(seeds "")
  if(ARG_SEEDS)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SEEDS})
  endif()
  if(PL_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    file(RELATIVE_PATH path ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/${name})
    file(APPEND ${PROJECT_BINARY_DIR}/fuzz_targets.txt "${path} ${ARG_MAX_LEN} ${seeds}\n")
  else()
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:pl_fuzz_replay_main>)
    add_test(NAME ${name} COMMAND ${name} -runs=${ARG_RUNS} -max_len=${ARG_MAX_LEN} ${seeds})
    set_tests_properties(${name} PROPERTIES LABELS "fuzz;sanitized")
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  set_property(GLOBAL APPEND PROPERTY PL_FUZZ_TARGETS ${name})
endfunction()

# pl_link_fuzz_targets()
# Links every fuzz target with all static parts of the module (read as one
# group, since they are listed in the order they were added, not in the
# order they call one another) and their outside libraries. Under libFuzzer
# the parts made in a fuzz target's own folder hold the readers it feeds, and
# only they carry the fuzzer's coverage: instrumenting every part made the
# sanitizer build, and each start of its programs, a fifth slower.
function(pl_link_fuzz_targets)
  get_property(targets GLOBAL PROPERTY PL_FUZZ_TARGETS)
  get_property(parts GLOBAL PROPERTY PL_MODULE_PARTS)
  get_property(externals GLOBAL PROPERTY PL_MODULE_EXTERNAL_LIBS)
  list(REMOVE_DUPLICATES externals)
  list(JOIN parts "," part_list)
  set(fuzzed_folders "")
  foreach(target IN LISTS targets)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${part_list}>" ${externals})
    get_target_property(folder ${target} SOURCE_DIR)
    list(APPEND fuzzed_folders ${folder})
  endforeach()
  if(NOT PL_FUZZ)
    return()
  endif()
  foreach(part IN LISTS parts)
    get_target_property(folder ${part} SOURCE_DIR)
    if(folder IN_LIST fuzzed_folders)
      target_compile_options(${part} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()
