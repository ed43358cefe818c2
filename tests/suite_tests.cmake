# Read by CTest before it runs the tests (the TEST_INCLUDE_FILES of this folder): one test per
# GoogleTest suite of a test program, named PREFIX:Suite, run with --gtest_filter=Suite.* in one
# process. A suite's cases share the start-up of the program (a sanitizer runtime and, for the
# windows, a Qt application), which costs more than most cases; `ctest -R Suite` still picks a
# suite, and its output names the case that failed. The list is made anew whenever the program is
# newer than it.
#
# Set by the include file of each program: KALVINO_SUITES_PROGRAM, KALVINO_SUITES_PREFIX,
# KALVINO_SUITES_LIST (where the list is kept), KALVINO_SUITES_ENV (the tests' environment),
# KALVINO_SUITES_DIR (the folder the tests run in).
if(NOT EXISTS "${KALVINO_SUITES_PROGRAM}")
  add_test("${KALVINO_SUITES_PREFIX}:NOT_BUILT" "${KALVINO_SUITES_PROGRAM}")
  return()
endif()
if(NOT EXISTS "${KALVINO_SUITES_LIST}" OR "${KALVINO_SUITES_PROGRAM}" IS_NEWER_THAN "${KALVINO_SUITES_LIST}")
  execute_process(COMMAND "${KALVINO_SUITES_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${KALVINO_SUITES_DIR}"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${KALVINO_SUITES_PROGRAM} --gtest_list_tests failed (${status}):\n${listed}")
  endif()
  # A suite's line has no leading blank and ends in "." (a typed or parameterised suite's line
  # carries a comment after it); the cases are indented under it.
  string(REPLACE "\n" ";" lines "${listed}")
  set(suites)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  file(WRITE "${KALVINO_SUITES_LIST}" "set(KALVINO_LISTED_SUITES \"${suites}\")\n")
endif()
include("${KALVINO_SUITES_LIST}")
foreach(suite IN LISTS KALVINO_LISTED_SUITES)
  add_test("${KALVINO_SUITES_PREFIX}:${suite}" "${KALVINO_SUITES_PROGRAM}" "--gtest_filter=${suite}.*")
  set_tests_properties("${KALVINO_SUITES_PREFIX}:${suite}" PROPERTIES
                       WORKING_DIRECTORY "${KALVINO_SUITES_DIR}" ENVIRONMENT "${KALVINO_SUITES_ENV}")
endforeach()
