# Runs inside ctest (see SuiteTests.cmake): lists the executable's suites when it is newer than the
# list made last time, and declares one test per suite.
if(NOT EXISTS "${suite_exe}")
  add_test("${suite_prefix}NOT_BUILT" "${suite_exe}")
  return()
endif()
if(NOT EXISTS "${suite_out}" OR "${suite_exe}" IS_NEWER_THAN "${suite_out}")
  execute_process(COMMAND "${suite_exe}" --gtest_list_tests "--gtest_filter=${suite_filter}.*"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE rc WORKING_DIRECTORY "${suite_dir}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "No se pudieron listar las pruebas de ${suite_exe}: ${rc}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  foreach(line IN LISTS lines)
    # suite lines start at column 0 and end with '.', possibly followed by a type comment
    if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND content
        "add_test([==[${suite_prefix}${suite}]==] [==[${suite_exe}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite_prefix}${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${suite_dir}]==]"
        " TIMEOUT 600 ENVIRONMENT [==[${suite_env}]==])\n")
    endif()
  endforeach()
  file(WRITE "${suite_out}" "${content}")
endif()
include("${suite_out}")
