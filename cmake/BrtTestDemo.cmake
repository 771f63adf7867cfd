# The fixture tests of the demo of a test run:
#   cmake -DTOOL=brantel-demo -DROOT=DIR [-DTODAY=yyyy/mm/dd] [-DSCALE=N] [-DCHECK=1] -P BrtTestDemo.cmake
# builds it with the demo tool into ROOT/<yyyy-mm-dd>[-x<N>]/demo with its
# workstation file in .../config (TODAY empty: the workstation's today).
# The tests copy it and never change it: "built", written last so that no
# test takes a demo that is half built, keeps the digest of each database,
# and CHECK=1 (the cleanup after the run) fails when one of them changed.
if(NOT TODAY)
  string(TIMESTAMP TODAY "%Y/%m/%d")
endif()
if(NOT SCALE)
  set(SCALE 1)
endif()
string(REPLACE "/" "-" _name "${TODAY}")
if(NOT SCALE EQUAL 1)
  string(APPEND _name "-x${SCALE}")
endif()
set(_dir "${ROOT}/${_name}")

function(digests out)
  file(GLOB _dbs "${_dir}/demo/*.db")
  set(_text "")
  foreach(db ${_dbs})
    file(SHA256 "${db}" _sum)
    get_filename_component(_n "${db}" NAME)
    string(APPEND _text "${_sum} ${_n}\n")
  endforeach()
  set(${out} "${_text}" PARENT_SCOPE)
endfunction()

if(CHECK)
  if(NOT EXISTS "${_dir}/built")
    return()
  endif()
  file(READ "${_dir}/built" _before)
  digests(_after)
  if(NOT _before STREQUAL _after)
    message(FATAL_ERROR "a test changed the demo of the run in ${_dir}/demo (tests must change copies):\n"
                        "before:\n${_before}after:\n${_after}")
  endif()
  return()
endif()

file(REMOVE "${_dir}/built")
execute_process(COMMAND "${TOOL}" build --out "${_dir}/demo" --config "${_dir}/config" --today "${TODAY}"
                        --scale "${SCALE}" --quiet
                RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the demo of ${TODAY} (scale ${SCALE}) did not build: ${_rc}")
endif()
digests(_sums)
file(WRITE "${_dir}/built" "${_sums}")
message(STATUS "the demo of ${TODAY} (scale ${SCALE}) is in ${_dir}")
