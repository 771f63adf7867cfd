# Precompiled headers: the Qt and standard headers the program and its tests
# include most, compiled once per target (a target's precompiled header
# follows its own flags and definitions). BRT_PCH=OFF builds without them,
# which shows a file that leans on them for an include of its own.
option(BRT_PCH "Precompiled headers for the Qt and standard headers used most" ON)

set(BRT_PCH_CORE
    <algorithm> <cmath> <functional> <map> <memory> <optional> <stdexcept> <utility> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
    <QRegularExpression> <QString> <QStringList> <QVariant>)
set(BRT_PCH_GUI
    <QAction> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHeaderView> <QKeyEvent> <QLabel>
    <QLineEdit> <QPushButton> <QRadioButton> <QTableWidget> <QVBoxLayout> <QWidget>)
set(BRT_PCH_TEST <gtest/gtest.h> <QTemporaryDir>)

# brt_precompile(<target> core|gui|test|gui-test [REUSE_FROM <target>])
function(brt_precompile target kind)
  cmake_parse_arguments(PARSE_ARGV 2 P "" "REUSE_FROM" "")
  if(NOT BRT_PCH)
    return()
  endif()
  if(P_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${P_REUSE_FROM})
    return()
  endif()
  set(_headers ${BRT_PCH_CORE})
  if(kind MATCHES "gui")
    list(APPEND _headers ${BRT_PCH_GUI})
  endif()
  if(kind MATCHES "test")
    list(APPEND _headers ${BRT_PCH_TEST})
  endif()
  set(_cxx "")
  foreach(h ${_headers})
    list(APPEND _cxx "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${_cxx})
endfunction()
