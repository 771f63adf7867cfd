# The test programs: the *_test.cpp files of a folder tests/<folder> are
# linked into one program test_<folder> (slashes as "_"); a file that has
# its own main() stays a program of its own, test_<folder>_<name>. The
# folder's fixtures (tests/<folder>/support/*.cpp and tests/support/*.cpp)
# are compiled once into the static library brt_testsupport_<folder>;
# support/main.cpp, where there is one, is the main() of the folder's
# program, else GoogleTest's.
#
# ctest runs each test case as a process of its own, named
# <folder>/<file>/<Suite>.<Case> (the file without "_test.cpp"), so that
# `ctest -R reports/rst013` still picks a file's cases. The cases are listed
# when ctest starts (tests/<program>.list.cmake, made again only when the
# program or its settings are newer), not at build time.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(BRT_TEST_DISCOVER ${CMAKE_CURRENT_LIST_DIR}/BrtTestDiscover.py)
set(BRT_TEST_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/BrtTestInclude.cmake)
# How ctest splits a program: "case" (a process per test case), "suite" or
# "file".
set(BRT_TEST_SPLIT case CACHE STRING "How ctest splits a test program: case, suite or file")
set_property(CACHE BRT_TEST_SPLIT PROPERTY STRINGS case suite file)

# brt_tests(<folder> LIBS <libraries...> [DEMO] [FIXTURES <ctest fixtures...>]
#           [SUPPORT <more fixture sources...>])
# DEMO: the folder's tests copy the run's demo (they require the fixture
# brt_demo_setup).
function(brt_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 T "DEMO" "" "LIBS;FIXTURES;SUPPORT")
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(NOT EXISTS ${_dir})
    return()
  endif()
  foreach(lib ${T_LIBS})
    if(lib MATCHES "^brt_" AND NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  file(GLOB _tests CONFIGURE_DEPENDS ${_dir}/*_test.cpp)
  if(NOT _tests)
    return()
  endif()
  file(GLOB _support CONFIGURE_DEPENDS ${_dir}/support/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  list(APPEND _support ${T_SUPPORT})
  set(_main ${_dir}/support/main.cpp)
  list(REMOVE_ITEM _support ${_main})
  string(REPLACE "/" "_" _tag ${folder})

  # The fixtures, compiled once for the folder.
  set(_lib brt_testsupport_${_tag})
  # (The empty source keeps the precompiled header: where it is the
  # library's only one, the header is made for it.)
  add_library(${_lib} STATIC ${_support} ${CMAKE_SOURCE_DIR}/cmake/brt_empty.cpp)
  target_include_directories(${_lib} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${_lib} PUBLIC ${T_LIBS} GTest::gtest GTest::gmock brt_qttest)
  # The precompiled header of the folder's kind: the widget layers, the
  # session without them, or the SQL layer alone.
  set(_kind test-core)
  foreach(lib ${T_LIBS})
    if(lib MATCHES "^brt_(core_ui|reporting|reports|printing|tools|app_lib)$")
      set(_kind test-gui)
    elseif(lib MATCHES "^brt_(core|tilldb|channels|demo)$" AND _kind STREQUAL "test-core")
      set(_kind test-net)
    endif()
  endforeach()
  foreach(lib ${T_LIBS})
    if(lib MATCHES "^(brt_test_peers|PkgConfig::HTTPLIB)$")
      set(_kind ${_kind}-http)
      break()
    endif()
  endforeach()
  brt_precompile(${_lib} ${_kind})

  # moc only for a folder whose tests or fixtures declare a QObject class
  # (looked for when CMake runs: one that gains a Q_OBJECT later needs a
  # re-run of cmake).
  file(GLOB _headers CONFIGURE_DEPENDS ${_dir}/support/*.h ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
  foreach(f ${T_SUPPORT})
    string(REGEX REPLACE "\\.cpp$" ".h" _h ${f})
    if(EXISTS ${_h})
      list(APPEND _headers ${_h})
    endif()
  endforeach()
  set(_moc OFF)
  foreach(f ${_tests} ${_support} ${_headers})
    file(STRINGS ${f} _qobject REGEX "Q_OBJECT|Q_GADGET")
    if(_qobject)
      set(_moc ON)
      break()
    endif()
  endforeach()
  set_target_properties(${_lib} PROPERTIES AUTOMOC ${_moc} AUTOUIC OFF)

  set(_fixtures ${T_FIXTURES})
  if(T_DEMO)
    list(APPEND _fixtures brt_demo_setup)
  endif()

  set(_joined "")
  foreach(t ${_tests})
    file(STRINGS ${t} _own_main REGEX "^int main\\(")
    if(_own_main)
      get_filename_component(n ${t} NAME_WE)
      string(REGEX REPLACE "_test$" "" n ${n})
      brt_test_program(test_${_tag}_${n} "${t}" "" ${_lib} ${folder} "${_fixtures}")
      set_target_properties(test_${_tag}_${n} PROPERTIES AUTOMOC ${_moc} AUTOUIC OFF)
    else()
      list(APPEND _joined ${t})
    endif()
  endforeach()
  if(_joined)
    set(_m "")
    if(EXISTS ${_main})
      set(_m ${_main})
    endif()
    brt_test_program(test_${_tag} "${_joined}" "${_m}" ${_lib} ${folder} "${_fixtures}")
    set_target_properties(test_${_tag} PROPERTIES AUTOMOC ${_moc} AUTOUIC OFF)
  endif()
endfunction()

# One test program of `folder` and the ctest hook that lists its
# cases.
function(brt_test_program exe sources main lib folder fixtures)
  add_executable(${exe} ${sources} ${main})
  target_link_libraries(${exe} PRIVATE ${lib})
  if(NOT main)
    target_link_libraries(${exe} PRIVATE GTest::gtest_main)
  endif()
  get_target_property(_pch ${lib} PRECOMPILE_HEADERS_REUSE_FROM)
  if(_pch)
    target_precompile_headers(${exe} REUSE_FROM ${_pch})
  endif()

  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${exe}.list.cmake)
  set(_hook ${CMAKE_CURRENT_BINARY_DIR}/${exe}.hook.cmake)
  file(GENERATE OUTPUT ${_hook} CONTENT
"set(BRT_EXE [==[$<TARGET_FILE:${exe}>]==])
set(BRT_HOOK [==[${_hook}]==])
set(BRT_LIST [==[${_list}]==])
set(BRT_PREFIX [==[${folder}]==])
set(BRT_SPLIT [==[${BRT_TEST_SPLIT}]==])
set(BRT_PYTHON [==[${Python3_EXECUTABLE}]==])
set(BRT_DISCOVER [==[${BRT_TEST_DISCOVER}]==])
set(BRT_ENVIRONMENT [==[${BRT_TEST_ENVIRONMENT}]==])
set(BRT_FIXTURES [==[${fixtures}]==])
include([==[${BRT_TEST_INCLUDE}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_hook})
endfunction()
