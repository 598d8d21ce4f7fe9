# Shared settings for every target of the project, and the targets the build
# map (cmake/build_map.cmake) describes.

include("${CMAKE_CURRENT_LIST_DIR}/build_map.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/precompiled_headers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/unity_build.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/reproducible_resources.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/moc_includes.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/gtest_batches.cmake")

# Called once a target has its sources and links.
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
  set_target_properties(${target} PROPERTIES AUTORCC_EXECUTABLE "${TAVRIN_RCC}" AUTOMOC_EXECUTABLE "${TAVRIN_MOC}")
  # The unity groups first: they tell how many compiler runs the target
  # takes, which decides whether a precompiled header pays.
  tavrin_unity_build(${target})
  tavrin_precompile_headers(${target})
endfunction()

# Hands every source and test file of the project to its row of the map:
# TAVRIN_MAP_<row>_SOURCES and TAVRIN_MAP_<row>_TEST_SOURCES. New files are
# picked up when CMake re-runs, so parallel work on one library never edits
# a shared list of files.
function(tavrin_map_assign_files)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h" "${PROJECT_SOURCE_DIR}/src/*.qrc"
    "${PROJECT_SOURCE_DIR}/peers/*.cpp" "${PROJECT_SOURCE_DIR}/peers/*.h"
    "${PROJECT_SOURCE_DIR}/tests/*.cpp" "${PROJECT_SOURCE_DIR}/tests/*.h")
  set(rows ${TAVRIN_MAP_LIBRARIES} ${TAVRIN_MAP_PROGRAMS})
  foreach(row IN LISTS rows)
    set(sources_${row})
    set(tests_${row})
  endforeach()
  foreach(file IN LISTS files)
    tavrin_map_classify("${file}" row kind)
    if(kind STREQUAL "test")
      list(APPEND tests_${row} "${PROJECT_SOURCE_DIR}/${file}")
    elseif(kind)
      list(APPEND sources_${row} "${PROJECT_SOURCE_DIR}/${file}")
    else()
      message(FATAL_ERROR "${file} belongs to no row of cmake/build_map.cmake")
    endif()
  endforeach()
  foreach(row IN LISTS rows)
    set(TAVRIN_MAP_${row}_SOURCES ${sources_${row}} PARENT_SCOPE)
    set(TAVRIN_MAP_${row}_TEST_SOURCES ${tests_${row}} PARENT_SCOPE)
  endforeach()
endfunction()

# A row's links as targets: a map library without a target (no sources yet)
# stands for what it links.
function(tavrin_map_link_targets links out)
  set(targets)
  foreach(link IN LISTS links)
    if(link IN_LIST TAVRIN_MAP_LIBRARIES AND NOT TARGET ${link})
      tavrin_map_link_targets("${TAVRIN_MAP_${link}_LINKS}" inner)
      list(APPEND targets ${inner})
    else()
      list(APPEND targets ${link})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES targets)
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Debug builds link the project's libraries as shared objects: each
# library's code is then written once, not again into each of the forty
# programs (tests, children, peers, the terminal) that link it, which made
# most of a Debug build folder, and each program links in a fraction of the
# time. Release builds, whose figures the benchmarks report, stay static.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_tavrin_shared_default ON)
else()
  set(_tavrin_shared_default OFF)
endif()
option(TAVRIN_SHARED_LIBRARIES "Link the project's libraries as shared objects" ${_tavrin_shared_default})
if(TAVRIN_SHARED_LIBRARIES)
  set(TAVRIN_LIBRARY_TYPE SHARED)
else()
  set(TAVRIN_LIBRARY_TYPE STATIC)
endif()

# The library of one row of the map (ROW, the library's name by default),
# made of the given sources (the row's own by default). STATIC whatever the
# build: for the test support, which links the static GoogleTest each test
# program links too (a shared copy would give the program two test
# registries).
function(tavrin_library name)
  cmake_parse_arguments(ARG "STATIC" "ROW" "SOURCES" ${ARGN})
  if(NOT ARG_ROW)
    set(ARG_ROW ${name})
  endif()
  if(NOT DEFINED ARG_SOURCES)
    set(ARG_SOURCES ${TAVRIN_MAP_${ARG_ROW}_SOURCES})
  endif()
  if(NOT ARG_SOURCES)
    message(STATUS "Library ${name} has no sources yet: skipped")
    return()
  endif()
  if(ARG_STATIC)
    add_library(${name} STATIC ${ARG_SOURCES})
  else()
    add_library(${name} ${TAVRIN_LIBRARY_TYPE} ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/${TAVRIN_MAP_${ARG_ROW}_ROOT}")
  tavrin_map_link_targets("${TAVRIN_MAP_${ARG_ROW}_LINKS}" links)
  target_link_libraries(${name} PUBLIC ${links})
  tavrin_target_settings(${name})
endfunction()

function(tavrin_program name)
  add_executable(${name} ${TAVRIN_MAP_${name}_SOURCES})
  tavrin_map_link_targets("${TAVRIN_MAP_${name}_LINKS}" links)
  target_link_libraries(${name} PRIVATE ${links})
  tavrin_target_settings(${name})
endfunction()

# The test support library whose main creates the given application object:
# core (QCoreApplication), gui (QGuiApplication), widgets (QApplication) or
# web (QApplication for Qt WebEngine).
function(tavrin_test_support_target app out)
  if(app STREQUAL "core")
    set(${out} tavrin_test_support PARENT_SCOPE)
  else()
    set(${out} tavrin_${app}_test_support PARENT_SCOPE)
  endif()
endfunction()

# The test programs whose every case runs a whole terminal for seconds:
# CTest runs each of their cases in a process of its own.
set(TAVRIN_TESTS_ONE_CASE_A_PROCESS terminal_tests)

# One GoogleTest executable made of the tests of every library the map sends
# to it. CTest runs its cases in batches, one suite a batch (see
# cmake/gtest_batches.cmake), many batches in parallel.
function(tavrin_test name)
  set(sources)
  set(libs)
  foreach(row IN LISTS TAVRIN_MAP_TESTS_${name}_OF)
    list(APPEND sources ${TAVRIN_MAP_${row}_TEST_SOURCES})
    list(APPEND libs ${row})
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(app ${TAVRIN_MAP_TESTS_${name}_APP})
  if(NOT app)
    set(app core)
  endif()
  tavrin_test_support_target(${app} support)
  tavrin_map_link_targets("${libs};${TAVRIN_MAP_TESTS_${name}_LIBS}" links)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${links} ${support} GTest::gtest GTest::gmock)
  tavrin_target_settings(${name})
  # The platform and folders of a run come from scripts/run-tests.sh and
  # the tests' main.
  set(one_case)
  if(name IN_LIST TAVRIN_TESTS_ONE_CASE_A_PROCESS)
    set(one_case ONE_CASE_A_PROCESS PROCESSORS 2)
  endif()
  tavrin_gtest_batches(${name} ${one_case} ENVIRONMENT "TZ=UTC")
endfunction()

tavrin_map_assign_files()
