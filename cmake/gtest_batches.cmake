# CTest runs the GoogleTest cases of a test program in batches: the cases
# of one suite (a fixture class, or one instantiation of a parameterised
# suite), at most TAVRIN_TEST_BATCH_SIZE cases a process, each batch one
# CTest test named after its suite. A process of its own for every case
# spent most of the test phase starting 3,400 processes (0.1 to 0.3 s
# each, against 0.05 s for most cases); the cases of one suite were written
# side by side, share their fixture's set-up code, and each still gets a
# fresh fixture. A program whose cases each take seconds of a whole
# terminal (ONE_CASE_A_PROCESS) keeps a process per case, so that no CTest
# test runs long, and counts each as PROCESSORS of CTest's parallel jobs
# (the terminal's threads and its quant engine beside it).
#
# The list of cases comes from the program at test time (as CMake's own
# gtest_discover_tests does in its PRE_TEST mode) and is kept until the
# program changes.
set(TAVRIN_TEST_BATCH_SIZE 8)
set(TAVRIN_GTEST_BATCHES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/gtest_batches_list.cmake")

function(tavrin_gtest_batches target)
  cmake_parse_arguments(ARG "ONE_CASE_A_PROCESS" "PROCESSORS" "ENVIRONMENT" ${ARGN})
  set(size ${TAVRIN_TEST_BATCH_SIZE})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  if(ARG_ONE_CASE_A_PROCESS)
    set(size 1)
  endif()
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  string(CONCAT content
    "if(EXISTS \"$<TARGET_FILE:${target}>\")\n"
    "  if(NOT EXISTS \"${base}_tests.cmake\" OR\n"
    "     NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR\n"
    "     NOT \"${base}_tests.cmake\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    include(\"${TAVRIN_GTEST_BATCHES_SCRIPT}\")\n"
    "    tavrin_write_gtest_batches([==[$<TARGET_FILE:${target}>]==] [==[${base}_tests.cmake]==] ${size}\n"
    "      ${ARG_PROCESSORS} [==[${ARG_ENVIRONMENT}]==])\n"
    "  endif()\n"
    "  include(\"${base}_tests.cmake\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
