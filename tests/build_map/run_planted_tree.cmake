# Plants one case of planted_trees.cmake below WORK_DIR and runs the
# include-direction check (CHECK) on it.
#   cmake -DCASE=<name> -DWORK_DIR=<folder> -DCHECK=<check script> -P run_planted_tree.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/planted_trees.cmake")
if(NOT CASE IN_LIST PLANTED_CASES)
  message(FATAL_ERROR "no planted case ${CASE}")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(entry IN LISTS PLANTED_${CASE}_FILES)
  if(NOT entry MATCHES "^([^:]+):(.*)$")
    message(FATAL_ERROR "planted file without a colon: ${entry}")
  endif()
  set(path "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" includes)
  set(text "#pragma once\n")
  if(includes)
    string(REPLACE " " ";" includes "${includes}")
    foreach(include IN LISTS includes)
      string(APPEND text "#include \"${include}\"\n")
    endforeach()
  endif()
  # An angle-bracket include names no project header: the check passes it by.
  string(APPEND text "#include <vector>\n")
  file(WRITE "${WORK_DIR}/${path}" "${text}")
endforeach()

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DTAVRIN_CHECK_ROOT=${WORK_DIR}" -P "${CHECK}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(PLANTED_${CASE}_OUTCOME STREQUAL "PASS" AND NOT result EQUAL 0)
  message(FATAL_ERROR "the check refused a clean tree:\n${output}")
elseif(PLANTED_${CASE}_OUTCOME STREQUAL "FAIL" AND result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree it must refuse:\n${output}")
endif()
# CMake wraps long messages; compare with the line breaks folded away.
string(REGEX REPLACE "[ \t\r\n]+" " " folded "${output}")
foreach(expected IN LISTS PLANTED_${CASE}_EXPECT)
  string(FIND "${folded}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check's output lacks \"${expected}\":\n${output}")
  endif()
endforeach()
