# Read by ctest before it runs (a test binary's TEST_INCLUDE_FILES): one ctest entry per
# GoogleTest suite of the binary, so that `ctest -j` spreads a long binary over the cores.
# A binary that cannot list its suites is entered whole, so that its failure is seen. `launcher`
# (a list, maybe empty) runs each test program (the X server's script).
function(tb_add_suite_tests name exe timeout environment launcher)
  set(listed 1)
  if(EXISTS "${exe}")
    execute_process(COMMAND "${exe}" --gtest_list_tests OUTPUT_VARIABLE out ERROR_VARIABLE err
                    RESULT_VARIABLE rc TIMEOUT 120)
  else()
    set(rc 1)
  endif()
  set(suites)
  if(rc EQUAL 0)
    string(REPLACE "\n" ";" lines "${out}")
    foreach(line IN LISTS lines)
      # A suite's line starts at the margin: "Suite." or "Prefix/Suite/0.  # TypeParam = ...".
      if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
        list(APPEND suites "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
  if(NOT suites)
    add_test("${name}" ${launcher} "${exe}")
    set_tests_properties("${name}" PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}")
    return()
  endif()
  foreach(suite IN LISTS suites)
    add_test("${name}.${suite}" ${launcher} "${exe}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}.${suite}" PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}")
  endforeach()
endfunction()
