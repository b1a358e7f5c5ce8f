# One GoogleTest program per module, registered with CTest under a label
# (engine, gui, e2e, data).
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

set(TAVRIN_TEST_DIR ${CMAKE_BINARY_DIR}/tests)

# tavrin_add_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...>)
function(tavrin_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAVRIN_TEST_DIR})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${TAVRIN_TEST_DIR}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 30
    NO_PRETTY_VALUES)
endfunction()
