# Precompiled headers: the standard, Qt, QCoro, GMP and GoogleTest headers
# that most files of the project include, parsed once per target instead of
# once per file. Only outside headers: a project header that changes would
# rebuild every file of the target.
#
# A target gets the sets of what it links (directly or through others), and
# no more, so that a library that may not use Qt Widgets does not see
# QWidget through its precompiled header either.
#
# The files still include what they use: a build without them shows a
# missing include.
#
# Off by default. Measured on the foundation library (75 files, cold
# cache, two jobs): unity groups alone 45 s, with a precompiled header 39 s,
# each file on its own 141 s. But each target's header is 70 to 230 MB:
# the 13 targets of eight compiler runs or more would add 2.1 GB to a Debug
# build folder that must stay under 2 GB, for about a seventh of their
# compile time. With -DTAVRIN_PRECOMPILED_HEADERS=ON, targets of at least
# TAVRIN_PCH_MIN_UNITS compiler runs get one (its own compiler run, which
# the target's other runs wait for).
option(TAVRIN_PRECOMPILED_HEADERS "Precompile the common outside headers of the larger targets" OFF)
set(TAVRIN_PCH_MIN_UNITS 8 CACHE STRING "Fewest compiler runs of a target with a precompiled header")

# The sets, each after the library whose headers it holds; the standard
# set goes to every target.
set(TAVRIN_PCH_STANDARD
  <algorithm> <array> <chrono> <cmath> <cstdint> <exception> <functional> <limits> <map> <memory>
  <optional> <stdexcept> <string> <utility> <variant> <vector>)
set(TAVRIN_PCH_QT_CORE
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QList> <QObject> <QPointer>
  <QRegularExpression> <QSet> <QString> <QStringList> <QStringView> <QUrl> <QVariant>)
set(TAVRIN_PCH_QCORO <QCoroTask>)
set(TAVRIN_PCH_GMP <gmpxx.h>)
set(TAVRIN_PCH_QT_NETWORK <QNetworkAccessManager> <QNetworkReply>)
set(TAVRIN_PCH_QT_GUI
  <QColor> <QFont> <QFontMetrics> <QFontMetricsF> <QIcon> <QImage> <QKeyEvent> <QMouseEvent>
  <QPainter> <QPainterPath> <QPixmap>)
set(TAVRIN_PCH_QT_WIDGETS
  <QAbstractButton> <QApplication> <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton> <QScrollArea>
  <QToolButton> <QVBoxLayout> <QWidget>)
set(TAVRIN_PCH_QT_TEST <QTest>)
set(TAVRIN_PCH_GTEST <gtest/gtest.h>)
set(TAVRIN_PCH_GMOCK <gmock/gmock.h>)
# Library, set; in include order.
set(TAVRIN_PCH_SETS
  Qt6::Core QT_CORE QCoro6::Core QCORO PkgConfig::GMPXX GMP Qt6::Network QT_NETWORK Qt6::Gui QT_GUI
  Qt6::Widgets QT_WIDGETS Qt6::Test QT_TEST GTest::gtest GTEST GTest::gmock GMOCK)

# Every target the given one links, directly or through others.
function(tavrin_linked_closure target out)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(current STREQUAL target AND NOT imported)
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      # Qt's imported targets name their own links through $<LINK_ONLY:...>.
      if(link MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
        set(link "${CMAKE_MATCH_1}")
      endif()
      if(NOT link MATCHES "\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tavrin_precompile_headers target)
  get_target_property(units ${target} TAVRIN_COMPILE_UNITS)
  if(NOT TAVRIN_PRECOMPILED_HEADERS OR units LESS TAVRIN_PCH_MIN_UNITS)
    return()
  endif()
  tavrin_linked_closure(${target} linked)
  set(headers ${TAVRIN_PCH_STANDARD})
  set(sets ${TAVRIN_PCH_SETS})
  while(sets)
    list(POP_FRONT sets library set)
    if(library IN_LIST linked)
      list(APPEND headers ${TAVRIN_PCH_${set}})
    endif()
  endwhile()
  # C++ only: a benchmark has a C file of its own.
  list(TRANSFORM headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
