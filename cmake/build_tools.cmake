# The tools around the compiler: the compiler cache, the linker, how much
# debug information a Debug build writes, and how many links run at once.
# Included once from the top CMakeLists.txt, before any target.

# The compiler cache, keyed so that checkouts in other folders share it:
# paths below the checkout are hashed relative to it, the build folder
# (which debug information names) is left out of the hash, and precompiled
# headers may be served from the cache. Set here rather than in the
# environment so that `cmake --build` alone keys it the same way.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    "${CMAKE_COMMAND}" -E env
    "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    "${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# A linker that uses every core: ld.lld (Debian's lld), when installed.
# GNU ld links each large test program on one core. Debug builds only: in
# an optimised build GCC splits cold paths off into their own code, and
# Debian's lld 14 gives that code an unwind table the unwinder cannot walk,
# so an exception thrown through it (a JSON parse failure the reader
# catches) aborts the program. GNU ld links those builds correctly.
find_program(TAVRIN_LLD ld.lld)
if(TAVRIN_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_link_options($<$<CONFIG:Debug>:-fuse-ld=lld>)
endif()

# Debug builds write line tables only (-g1): backtraces, sanitizer reports
# and stepping by line keep working, while objects, static libraries and the
# test programs stay small and quick to write and link. A developer who
# wants variables and types in the debugger configures with
# -DTAVRIN_FULL_DEBUG_INFO=ON: full information.
# Either way the information beyond the line tables (the functions' names
# and scopes) is kept once, in a .dwo file beside each object, instead of
# in every program that links the object (a sixth of each program); the
# programs keep the line tables and name the .dwo files, which gdb and
# llvm-symbolizer (the sanitizers' symbolizer) read from there. GNU
# addr2line does not follow them: it names the function but not the line.
option(TAVRIN_FULL_DEBUG_INFO "Debug builds: full debug information instead of line tables" OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  if(TAVRIN_FULL_DEBUG_INFO)
    add_compile_options($<$<CONFIG:Debug>:-g>)
  else()
    add_compile_options($<$<CONFIG:Debug>:-g1>)
  endif()
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
endif()

# The programs of a Debug build carry the line tables of every library they
# link, about half of each program (76 of the widget tests' 150 MB): they
# are written compressed, and backtraces and debuggers read them as they are.
# The objects write theirs compressed too (a fifth of each object). The
# programs keep no symbols of functions local to a file (15 % of the widget
# tests): the debug information names those functions for the debugger.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options($<$<CONFIG:Debug>:-gz=zlib>)
  add_link_options($<$<CONFIG:Debug>:LINKER:--compress-debug-sections=zlib> $<$<CONFIG:Debug>:LINKER:--discard-all>)
endif()

# The links of the test programs take the most memory of a build (GNU ld
# took 2 to 3 GB for one with full debug information): at most four at
# once, whatever the number of compile jobs.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS tavrin_link=4)
set(CMAKE_JOB_POOL_LINK tavrin_link)

# Moc reads only the project's own headers, never a file another target
# makes: a target's moc step need not wait for the libraries it links to be
# built, so every library compiles from the start of a build.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# Static libraries as thin archives: each names its objects instead of
# holding a copy of them, which keeps a second copy of every object (0.4 GB
# of a Debug build) out of the build folder. Both GNU ld and lld read them.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endif()
