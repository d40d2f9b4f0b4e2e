# Helpers shared by every layer's CMakeLists.

# The static parts that make up the shared module, in the order they were added.
set_property(GLOBAL PROPERTY PL_MODULE_PARTS "")

# pl_add_part(<name> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# A static part of the module; its headers are found from the source root.
function(pl_add_part name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_compile_definitions(${name} PRIVATE PL_BUILDING_MODULE)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY PL_MODULE_PARTS ${name})
endfunction()

# pl_add_test(<name> SOURCES ... DEPS ...)
# One GoogleTest binary, registered with ctest under its own name.
function(pl_add_test name)
  if(NOT PL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "PL_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# pl_add_module(<name>)
# The shared library: every static part, whole, with only exported symbols visible.
function(pl_add_module name)
  get_property(parts GLOBAL PROPERTY PL_MODULE_PARTS)
  add_library(${name} SHARED ${PROJECT_SOURCE_DIR}/platform/module.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  foreach(part IN LISTS parts)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${part}>")
  endforeach()
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
endfunction()
