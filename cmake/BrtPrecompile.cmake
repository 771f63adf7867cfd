# Precompiled headers: the Qt and standard headers the program and its tests
# include most. A header is precompiled once per kind, in a target of its
# own (brt_pch_<kind>) that has the definitions of the targets of that kind,
# and every target of the kind takes it; a target whose definitions differ
# from its kind's gets a -Winvalid-pch warning and compiles without it.
# BRT_PCH=OFF builds without them, which shows a file that leans on them for
# an include of its own.
option(BRT_PCH "Precompiled headers for the Qt and standard headers used most" ON)

set(BRT_PCH_CORE
    <algorithm> <cmath> <functional> <map> <memory> <optional> <stdexcept> <utility> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
    <QRegularExpression> <QString> <QStringList> <QVariant>)
set(BRT_PCH_GUI
    <QAction> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHeaderView> <QKeyEvent> <QLabel>
    <QLineEdit> <QPushButton> <QRadioButton> <QTableWidget> <QVBoxLayout> <QWidget>)
set(BRT_PCH_TEST <gtest/gtest.h> <QTemporaryDir>)

# The kinds and what their targets link (which gives their definitions):
# core (Qt Core: the SQL layer and the connections), net (and Qt Network:
# the session and what stands on it without widgets), gui (the widget
# layers); test-<kind> for the test programs, test-gui-http for those that
# also speak to cpp-httplib's peers.
set(BRT_PCH_LINKS_core Qt6::Core)
set(BRT_PCH_LINKS_net Qt6::Core Qt6::Network)
set(BRT_PCH_LINKS_gui Qt6::Core Qt6::Network Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Pdf Qt6::PdfWidgets)

# brt_precompile(<target> <kind>)
function(brt_precompile target kind)
  if(NOT BRT_PCH)
    return()
  endif()
  set(donor brt_pch_${kind})
  if(NOT TARGET ${donor})
    string(REGEX REPLACE "^test-" "" _base ${kind})
    string(REGEX REPLACE "-http$" "" _base ${_base})
    set(_headers ${BRT_PCH_CORE})
    if(_base STREQUAL "gui")
      list(APPEND _headers ${BRT_PCH_GUI})
    endif()
    set(_links ${BRT_PCH_LINKS_${_base}})
    if(kind MATCHES "^test-")
      list(APPEND _headers ${BRT_PCH_TEST})
      list(APPEND _links GTest::gtest GTest::gmock brt_qttest)
    endif()
    if(kind MATCHES "-http$")
      list(APPEND _links PkgConfig::HTTPLIB)
    endif()
    add_library(${donor} STATIC ${CMAKE_SOURCE_DIR}/cmake/brt_empty.cpp)
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    target_link_libraries(${donor} PRIVATE ${_links})
    set(_cxx "")
    foreach(h ${_headers})
      list(APPEND _cxx "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
    endforeach()
    target_precompile_headers(${donor} PRIVATE ${_cxx})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
