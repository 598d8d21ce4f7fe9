# Shared settings for every target of the project.

function(tavrin_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TAVRIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  if(TAVRIN_DEVELOPMENT_BUILD)
    target_compile_definitions(${target} PRIVATE TAVRIN_DEVELOPMENT_BUILD=1)
  endif()
endfunction()

# A static library made of every source below the given folders (relative to
# src/). New files are picked up when CMake re-runs, so parallel work on one
# library never edits a shared list of files.
function(tavrin_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE_DIRS;PUBLIC_LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp"
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.h"
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.qrc")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${dir}/")
  endforeach()
  if(NOT sources)
    message(STATUS "Library ${name} has no sources yet: skipped")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
  tavrin_target_settings(${name})
endfunction()

# One GoogleTest executable made of every test source below the given folders
# (relative to tests/); GUI tests get a QApplication, the others a
# QCoreApplication. Each test case becomes its own CTest test, so CTest
# runs them in parallel.
function(tavrin_test name)
  cmake_parse_arguments(ARG "GUI" "" "DIRS;EXCLUDE_DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp"
      "${PROJECT_SOURCE_DIR}/tests/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/${dir}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  if(ARG_GUI)
    set(support tavrin_gui_test_support)
  else()
    set(support tavrin_test_support)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${support} GTest::gtest GTest::gmock)
  tavrin_target_settings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TZ=UTC;QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8")
endfunction()
