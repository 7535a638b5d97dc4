# Read by ctest before it runs (a test binary's TEST_INCLUDE_FILES): one ctest entry per
# GoogleTest suite of the binary, so that `ctest -j` spreads a long binary over the cores.
# A binary that cannot list its suites is entered whole, so that its failure is seen.
# With `on_x` (the X server's script and its arguments, a list; empty for none), each suite also
# has an entry <name>.<suite>.xcb, labelled xcb, that runs it again on a virtual X server after
# its offscreen run, where keys and focus act as on a user's desktop; a suite its offscreen run
# saw show no window passes there at once (`shown`: the folder where the offscreen runs say so).
function(tb_add_suite_tests name exe timeout environment on_x shown)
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
    add_test("${name}" "${exe}")
    set_tests_properties("${name}" PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}")
    if(on_x)
      add_test("${name}.xcb" ${on_x} "" "${exe}")
      set_tests_properties("${name}.xcb" PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "TAKABOOKS_TEST=1"
                           DEPENDS "${name}" LABELS xcb)
    endif()
    return()
  endif()
  get_filename_component(program "${exe}" NAME)
  foreach(suite IN LISTS suites)
    add_test("${name}.${suite}" "${exe}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}.${suite}" PROPERTIES TIMEOUT ${timeout}
                         ENVIRONMENT "${environment};TB_SHOWN_WINDOWS=${shown}")
    if(on_x)
      string(REPLACE "/" "-" file "${program}.${suite}")
      add_test("${name}.${suite}.xcb" ${on_x} "${shown}/${file}" "${exe}" "--gtest_filter=${suite}.*")
      set_tests_properties("${name}.${suite}.xcb" PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "TAKABOOKS_TEST=1"
                           DEPENDS "${name}.${suite}" LABELS xcb)
    endif()
  endforeach()
endfunction()
