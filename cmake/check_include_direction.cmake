# Include-direction check: every `#include "..."` of a project header in
# src/, peers/ and tests/ must name a header of the including file's own
# library or of one it links (directly or through others), as
# cmake/build_map.cmake says. A test file may also use its executable's
# further libraries and the test support; no library file may use a test's
# header.
#
#   cmake -DTAVRIN_CHECK_ROOT=<project folder> -P cmake/check_include_direction.cmake
#
# Fails naming each offending file and include.

cmake_minimum_required(VERSION 3.25)

if(NOT TAVRIN_CHECK_ROOT)
  message(FATAL_ERROR "set TAVRIN_CHECK_ROOT to the folder that holds src/ and tests/")
endif()
get_filename_component(root "${TAVRIN_CHECK_ROOT}" ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/build_map.cmake")

# Folders a quoted include is looked up in after the including file's own,
# in the order the compiler sees them.
set(include_roots src tests peers)

file(GLOB_RECURSE files RELATIVE "${root}"
  "${root}/src/*.cpp" "${root}/src/*.h"
  "${root}/peers/*.cpp" "${root}/peers/*.h"
  "${root}/tests/*.cpp" "${root}/tests/*.h")
list(SORT files)

set(problems)
foreach(file IN LISTS files)
  tavrin_map_classify("${file}" row kind)
  if(NOT row)
    list(APPEND problems "${file}: belongs to no row of the build map")
    continue()
  endif()
  if(NOT DEFINED allowed_${row}_${kind})
    tavrin_map_allowed(${row} ${kind} allowed_${row}_${kind})
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(include "${CMAKE_MATCH_1}")
    set(header "")
    foreach(base IN ITEMS "${dir}" ${include_roots})
      if(EXISTS "${root}/${base}/${include}" AND NOT IS_DIRECTORY "${root}/${base}/${include}")
        cmake_path(SET header NORMALIZE "${base}/${include}")
        break()
      endif()
    endforeach()
    if(NOT header)
      # Not a file of the project (a generated or a system header).
      continue()
    endif()
    if(NOT DEFINED header_row_${header})
      tavrin_map_classify("${header}" header_row_${header} header_kind_${header})
    endif()
    set(header_row "${header_row_${header}}")
    set(header_kind "${header_kind_${header}}")
    if(NOT header_row)
      list(APPEND problems "${file}: includes \"${include}\" (${header}), which belongs to no library")
    elseif(header_kind STREQUAL "test" AND NOT kind STREQUAL "test")
      list(APPEND problems "${file}: includes \"${include}\", a header of the ${header_row} tests")
    elseif(NOT header_row IN_LIST allowed_${row}_${kind})
      list(JOIN allowed_${row}_${kind} ", " allowed_text)
      list(APPEND problems
        "${file}: includes \"${include}\" of ${header_row}, which ${row} may not use (it uses ${allowed_text})")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}\n${count} include(s) against the build map's direction in ${checked} files")
endif()
message(STATUS "Include direction: ${checked} files follow the build map")
