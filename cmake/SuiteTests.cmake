# One ctest test per GoogleTest suite: the suite's cases run in one process, so the fixed cost of a
# test process (engine start, template copies) is paid once a suite instead of once a case. The
# suites are listed when ctest starts (like gtest_discover_tests' PRE_TEST mode), so a new suite
# needs no edit here. One case alone: run the executable with --gtest_filter=Suite.Case.
#
#   add_suite_tests(target [TEST_PREFIX prefix] [TEST_FILTER pattern] [ENVIRONMENT VAR=value ...])
#
# TEST_FILTER keeps the suites matching a gtest-style pattern (e.g. "Db*"); ENVIRONMENT is set for
# every suite of the target besides QT_QPA_PLATFORM=offscreen.
set(_suite_tests_script ${CMAKE_CURRENT_LIST_DIR}/SuiteTestsList.cmake)

function(add_suite_tests target)
  cmake_parse_arguments(A "" "TEST_PREFIX;TEST_FILTER" "ENVIRONMENT" ${ARGN})
  if(NOT A_TEST_FILTER)
    set(A_TEST_FILTER "*")
  endif()
  string(MAKE_C_IDENTIFIER "${target}_${A_TEST_PREFIX}" id)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${id}")
  list(PREPEND A_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(suite_exe [==[$<TARGET_FILE:${target}>]==])
set(suite_out [==[${base}_suites.cmake]==])
set(suite_prefix [==[${A_TEST_PREFIX}]==])
set(suite_filter [==[${A_TEST_FILTER}]==])
set(suite_env [==[${A_ENVIRONMENT}]==])
set(suite_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${_suite_tests_script}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
