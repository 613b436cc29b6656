# Read by CTest (through the include file CMakeLists.txt writes for each test program): one CTest
# entry per test suite of the program, running the suite's cases in one process
# (`--gtest_filter=Suite.*`), named by the program's folder of tests/ and the suite
# ("scripting/Dispatch"; two folders may hold suites of one name). A test program starts slowly
# next to most of its cases, so one process per case would spend most of a test run starting
# processes. A failing case is named by GoogleTest's own output ("[  FAILED  ] Suite.Case"), one
# that hangs, crashes or ends the program by the program's main (tests/testmain.cpp);
# `--output-on-failure` shows both.
#
# Set by the include file: _suites_program (the target's name), _suites_exe (its file),
# _suites_dir (the working directory), _suites_list (where the listing is kept),
# _suites_case_timeout (the time limit of one case, which the program itself keeps, see
# tests/testmain.cpp; an entry's limit is that of all its cases and one more, for the program's
# start and end), _suites_include (the include file). Sets <program>_TESTS to the entries, for
# the properties file that follows.
#
# The listing is remade when the program is newer, so new tests need no new configure.

if(NOT EXISTS "${_suites_exe}")
  # Not built: an entry that fails and says so, as gtest_discover_tests does.
  add_test(${_suites_program}_NOT_BUILT ${_suites_program}_NOT_BUILT)
  set(${_suites_program}_TESTS ${_suites_program}_NOT_BUILT)
  return()
endif()

if(NOT EXISTS "${_suites_list}" OR "${_suites_exe}" IS_NEWER_THAN "${_suites_list}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${_suites_list}"
   OR "${_suites_include}" IS_NEWER_THAN "${_suites_list}")
  execute_process(COMMAND "${_suites_exe}" --gtest_list_tests
    WORKING_DIRECTORY "${_suites_dir}" TIMEOUT 60
    OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${_suites_exe} --gtest_list_tests failed (${_rc}):\n${_out}${_err}")
  endif()
  # The listing: a suite on a line of its own ending in "." (a typed suite adds "  # TypeParam
  # = ..."), its cases indented below it. Only the suites and their number of cases matter here.
  # (Brackets would unbalance CMake's lists; a parameter's printed value may hold any.)
  string(REGEX REPLACE "[][;]" "_" _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_suites)
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
      set(_suite "${CMAKE_MATCH_1}")
      list(APPEND _suites "${_suite}")
      set(_cases_${_suite} 0)
    elseif(_line MATCHES "^  [^ ]" AND DEFINED _suite)
      math(EXPR _cases_${_suite} "${_cases_${_suite}} + 1")
    endif()
  endforeach()
  set(_script "# Written from `${_suites_exe} --gtest_list_tests`.\n")
  string(REGEX REPLACE "^test_" "" _folder "${_suites_program}")
  set(_names)
  foreach(_suite IN LISTS _suites)
    if(_suite MATCHES "[^-A-Za-z0-9_/]")
      message(FATAL_ERROR "${_suites_program}: the suite name \"${_suite}\" is not a plain name")
    endif()
    set(_name "${_folder}/${_suite}")
    math(EXPR _timeout "${_suites_case_timeout} * (${_cases_${_suite}} + 1)")
    list(APPEND _names "${_name}")
    string(APPEND _script
      "add_test(${_name} \"${_suites_exe}\" --gtest_filter=${_suite}.*)\n"
      # A suite whose every case skips is reported as skipped; a suite where some cases pass
      # and others skip passes (the skipped cases stand in its output). CTest takes a match of
      # this pattern before the exit code, so it must not match when a case failed: it holds
      # only at the very end of the output, after the list of skipped cases.
      "set_tests_properties(${_name} PROPERTIES WORKING_DIRECTORY \"${_suites_dir}\""
      " COST ${_cases_${_suite}} TIMEOUT ${_timeout} SKIP_REGULAR_EXPRESSION"
      " [==[\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*$]==])\n")
    if(_suite MATCHES "^DISABLED_|/DISABLED_")
      string(APPEND _script "set_tests_properties(${_name} PROPERTIES DISABLED TRUE)\n")
    endif()
  endforeach()
  string(APPEND _script "set(${_suites_program}_TESTS ${_names})\n")
  file(WRITE "${_suites_list}" "${_script}")
endif()
include("${_suites_list}")

