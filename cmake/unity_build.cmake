# Unity builds: the files of a target are compiled in groups of up to
# TAVRIN_UNITY_GROUP_SIZE, one compiler run per group, so that the headers
# they share are parsed once per group.
#
# A group holds files of one area: the folder of a file and its sibling
# folders (those with the same parent), in name order. A new file therefore
# only changes the groups of its own area; the rest of the build keeps its
# groups and its compiler cache.
#
# Files of one group are one translation unit: two files that define the
# same name in an anonymous namespace, or a macro the other uses, clash.
# Such a file is compiled on its own when it is named in
# cmake/unity_exclusions.cmake (see there).

# On by default in Debug builds (`make build`, `make test`, CI), where
# parsing the headers is most of a file's compile time. Release builds (the
# benchmarks) compile each file on its own, as shipped, and keep every
# warning GCC gives a file alone (see -Wsubobject-linkage below).
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(tavrin_unity_default ON)
else()
  set(tavrin_unity_default OFF)
endif()
option(TAVRIN_UNITY_BUILD "Compile the files of each target in groups" ${tavrin_unity_default})
set(TAVRIN_UNITY_GROUP_SIZE 8 CACHE STRING "Most files in one unity group")

include("${CMAKE_CURRENT_LIST_DIR}/unity_exclusions.cmake")
foreach(file IN LISTS TAVRIN_UNITY_EXCLUDED)
  if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${file}")
    message(FATAL_ERROR "cmake/unity_exclusions.cmake names ${file}, which does not exist")
  endif()
endforeach()

# A macro that a file defines and leaves defined reaches the files after it
# in its group, and may change them without any error. Configuring fails on
# such a file in a group: #undef the macro at the file's end, or name the
# file in cmake/unity_exclusions.cmake.
function(tavrin_unity_check_macros path file)
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*(define|undef)[ \t]")
  set(defined)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*(define|undef)[ \t]+([A-Za-z_][A-Za-z_0-9]*)")
      if(CMAKE_MATCH_1 STREQUAL "define")
        list(APPEND defined ${CMAKE_MATCH_2})
      else()
        list(REMOVE_ITEM defined ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
  if(defined)
    list(JOIN defined ", " names)
    message(FATAL_ERROR "${file} leaves ${names} defined for the files after it in its unity group: "
      "#undef at the end of the file, or name the file in cmake/unity_exclusions.cmake")
  endif()
endfunction()

# Sets the target's TAVRIN_COMPILE_UNITS to the number of compiler runs its
# C++ files take (groups and files on their own).
function(tavrin_unity_build target)
  get_target_property(sources ${target} SOURCES)
  set(units 0)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      math(EXPR units "${units} + 1")
    endif()
  endforeach()
  if(NOT TAVRIN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES TAVRIN_COMPILE_UNITS ${units})
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(areas)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE file)
    if(file IN_LIST TAVRIN_UNITY_EXCLUDED)
      continue()
    endif()
    cmake_path(GET file PARENT_PATH folder)
    cmake_path(GET folder PARENT_PATH area)
    string(MAKE_C_IDENTIFIER "${area}" area)
    list(APPEND areas ${area})
    list(APPEND files_${area} "${path}")
  endforeach()
  list(REMOVE_DUPLICATES areas)
  foreach(area IN LISTS areas)
    list(SORT files_${area})
    list(LENGTH files_${area} count)
    if(count LESS 2)
      continue()
    endif()
    set(index 0)
    foreach(path IN LISTS files_${area})
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE file)
      tavrin_unity_check_macros("${path}" "${file}")
      math(EXPR group "${index} / ${TAVRIN_UNITY_GROUP_SIZE}")
      set_source_files_properties("${path}" TARGET_DIRECTORY ${target}
        PROPERTIES UNITY_GROUP "${area}_${group}")
      math(EXPR index "${index} + 1")
    endforeach()
    # The area's files become its groups.
    math(EXPR units "${units} - ${count} + (${count} + ${TAVRIN_UNITY_GROUP_SIZE} - 1) / ${TAVRIN_UNITY_GROUP_SIZE}")
  endforeach()
  set_target_properties(${target} PROPERTIES TAVRIN_COMPILE_UNITS ${units})
  # Files without a group (excluded, or alone in their area) are compiled
  # on their own.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes the files a unity file includes for headers, and a header's
  # class that holds a type of an anonymous namespace is a fault there
  # (each file that includes it sees another type). Here each file is
  # included once: that warning does not apply. The Release build compiles
  # every file on its own and keeps it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
