# Included by ctest for each test program (see BrtTests.cmake): lists the
# program's cases when the program is newer than its list, and adds one test
# per case (or per suite or file, as BRT_SPLIT says).
if(NOT EXISTS "${BRT_EXE}")
  # Not built: a test that fails and says so, rather than no tests at all.
  add_test("${BRT_PREFIX}/NOT_BUILT" "${BRT_EXE}")
  return()
endif()
if(NOT EXISTS "${BRT_LIST}" OR "${BRT_EXE}" IS_NEWER_THAN "${BRT_LIST}" OR "${BRT_HOOK}" IS_NEWER_THAN "${BRT_LIST}"
   OR "${BRT_DISCOVER}" IS_NEWER_THAN "${BRT_LIST}")
  execute_process(COMMAND "${BRT_PYTHON}" "${BRT_DISCOVER}" --exe "${BRT_EXE}" --prefix "${BRT_PREFIX}"
                          --split "${BRT_SPLIT}" --out "${BRT_LIST}" --env "${BRT_ENVIRONMENT}"
                  RESULT_VARIABLE _brt_rc ERROR_VARIABLE _brt_err)
  if(NOT _brt_rc EQUAL 0)
    file(REMOVE "${BRT_LIST}")
    message(WARNING "${BRT_EXE}: its tests could not be listed: ${_brt_err}")
    # The listing again as a test, so that the run fails and shows why.
    add_test("${BRT_PREFIX}/LISTING_FAILED" "${BRT_PYTHON}" "${BRT_DISCOVER}" --exe "${BRT_EXE}"
             --prefix "${BRT_PREFIX}" --split "${BRT_SPLIT}" --env "${BRT_ENVIRONMENT}")
    return()
  endif()
endif()
set(_brt_names "")
set(_brt_disabled "")
include("${BRT_LIST}")
if(_brt_names)
  set_tests_properties(${_brt_names} PROPERTIES
    ENVIRONMENT "${BRT_ENVIRONMENT}"
    TIMEOUT 600
    LABELS "${BRT_PREFIX}"
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  if(BRT_FIXTURES)
    set_tests_properties(${_brt_names} PROPERTIES FIXTURES_REQUIRED "${BRT_FIXTURES}")
  endif()
endif()
if(_brt_disabled)
  set_tests_properties(${_brt_disabled} PROPERTIES DISABLED TRUE)
endif()
