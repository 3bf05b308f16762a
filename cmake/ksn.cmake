# The two programs come from one source: the high-colour program `ksn16`
# (KSN_PALETTE8=0) and the 256-colour program `ksn` (KSN_PALETTE8=1).
#
# The rule: a source file of a subsystem is built twice, once per program,
# only when its own text names KSN_PALETTE8; every other file is built once
# and serves both.  Headers never name the switch (a header is read by files
# of both kinds): what a header must say per program goes into a function or
# a variable defined in a file that is built twice.  Editing a source or a
# header runs cmake again, which sorts the files anew and fails when a
# header names the switch.  Files built once see the switch poisoned, so
# none can read it unnoticed; the layer (platform/), the string table and
# the generator (tools/) are always built once and may not read it.
#
# A subsystem `name` is one library of its files built once (`name`) and,
# when it has files that read the switch, one library of those per program
# (`name16`, `name8`).  Subsystems may call each other freely; the programs
# and the tests link them as one group.
set_property(GLOBAL PROPERTY KSN_SUBSYSTEMS "")

set(KSN_BUILT_ONCE_GUARD ${CMAKE_CURRENT_LIST_DIR}/built_once.h)

# The test tree links the game as one shared library per program: the many
# test programs stay small and link fast.  Every object of the game goes
# into it, so a name defined twice fails its link.
option(KSN_SHARED_GAME "Link the test programs, benchmarks and fuzz targets with the game as a shared library"
       ${KSN_SANITIZE})

# The tests' own files (and the benchmarks', which the sanitizer build only
# keeps building) are compiled unoptimised and without the fuzzers'
# coverage: they are most of what the sanitizer build compiles, and the
# game's code they call keeps its optimisation and its checks.
set(KSN_TEST_CODE_OPTIONS "")
if(KSN_SANITIZE OR KSN_FUZZ)
  list(APPEND KSN_TEST_CODE_OPTIONS -O0)
endif()
if(KSN_FUZZ)
  list(APPEND KSN_TEST_CODE_OPTIONS -fno-sanitize=fuzzer-no-link)
endif()

# The standard headers most files read, compiled once per build for the
# game's libraries (most of a file's compile time went into reading them).
# Files built once get theirs with the guard below inside.
set(KSN_PCH_HEADERS <algorithm> <array> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <memory> <string>
    <vector>)
if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
  set(KSN_USE_PCH OFF)
else()
  set(KSN_USE_PCH ON)
endif()
function(ksn_define_pch)
  if(NOT KSN_USE_PCH)
    return()
  endif()
  add_library(ksn_pch_once OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_precompile_headers(ksn_pch_once PRIVATE ${KSN_PCH_HEADERS} ${KSN_BUILT_ONCE_GUARD})
  add_library(ksn_pch_twice OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_precompile_headers(ksn_pch_twice PRIVATE ${KSN_PCH_HEADERS})
  ksn_library_flags(ksn_pch_once)
  ksn_library_flags(ksn_pch_twice)
endfunction()

# What every library of the game is compiled with: position-independent
# code when it goes into the shared library, and the definitions of the
# layer's SDL (every library has them through the layer; the shared headers must
# be read with the same).  A file that cannot use the shared headers fails
# rather than lose the guard they carry.
function(ksn_library_flags target)
  if(KSN_SHARED_GAME)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_link_libraries(${target} PRIVATE PkgConfig::SDL2)
  if(KSN_USE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Werror=invalid-pch)
    if(CCACHE_PROGRAM)
      target_compile_options(${target} PRIVATE -fpch-preprocess)  # lets ccache cache files read with it
    endif()
  endif()
endfunction()

# Unity builds: each library of the game compiles its files in batches of
# eight, one compiler run a batch, which saves most of the time every file
# spent reading the headers its neighbours read too.  The files of a batch
# share one translation unit, so a file's own names (static, in an anonymous
# namespace, or macros) must differ from those of every other file of its
# library: two alike are a compile error, except functions that differ in
# their parameters, which would quietly overload each other.  Hence file-local
# names carry their file's name where another file of the library uses the
# same.  Files with options of their own are compiled alone (CMake's rule).
#
# A file of a batch also sees the headers the files before it include, so
# one that lacks an include of its own compiles in a batch and fails file
# by file (KSN_UNITY=OFF).  KSN_UNITY_REVERSED batches each library's files
# from its last to its first: the sanitizer tree takes it, the optimised
# tree the usual order, so such a file must also find the include after it
# in its batch to pass both, which it seldom does.  Both trees are built
# anyway: the guard costs nothing (a whole file-by-file build is the full
# check; README, "Set-up").
option(KSN_UNITY "Compile the game's libraries in batches of files (unity build)" ON)
option(KSN_UNITY_REVERSED "Batch each library's files in the reverse order" OFF)
function(ksn_unity target)
  if(KSN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    if(KSN_UNITY_REVERSED)
      get_target_property(sources ${target} SOURCES)
      list(REVERSE sources)
      set_property(TARGET ${target} PROPERTY SOURCES ${sources})
    endif()
  endif()
endfunction()

# A library of the game whose files are built once: they may not read the
# switch.  The guard comes with the shared standard headers (it must follow
# them there), or on its own for a library that takes options of its own
# (NO_PCH).
function(ksn_built_once target)
  cmake_parse_arguments(A "NO_PCH" "" "" ${ARGN})
  ksn_library_flags(${target})
  if(KSN_USE_PCH AND NOT A_NO_PCH)
    target_precompile_headers(${target} REUSE_FROM ksn_pch_once)
  else()
    target_compile_options(${target} PRIVATE -include ${KSN_BUILT_ONCE_GUARD})
  endif()
endfunction()

# Sources of a library built once that take options of their own (such as
# their own optimisation) skip the shared headers, and so take the guard
# themselves.
function(ksn_source_options)
  cmake_parse_arguments(A "" "" "SOURCES;OPTIONS" ${ARGN})
  set_source_files_properties(${A_SOURCES} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                              COMPILE_OPTIONS "${A_OPTIONS};-include;${KSN_BUILT_ONCE_GUARD}")
endfunction()

function(ksn_set_palette_switch target variant scope)
  if(variant STREQUAL "8")
    target_compile_definitions(${target} ${scope} KSN_PALETTE8=1)
  else()
    target_compile_definitions(${target} ${scope} KSN_PALETTE8=0)
  endif()
endfunction()

function(ksn_subsystem name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${A_SOURCES})
  set(once "")
  set(twice "")
  foreach(src ${A_SOURCES})
    file(STRINGS ${src} reads_switch REGEX "KSN_PALETTE8" LIMIT_COUNT 1)
    if(reads_switch)
      list(APPEND twice ${src})
    else()
      list(APPEND once ${src})
    endif()
  endforeach()
  add_library(${name} STATIC ${once} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  ksn_built_once(${name})
  ksn_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ksn_platform ksn_resources ${A_LIBS})
  if(twice)
    foreach(v 16 8)
      add_library(${name}${v} STATIC ${twice})
      ksn_set_palette_switch(${name}${v} ${v} PRIVATE)
      ksn_library_flags(${name}${v})
      ksn_unity(${name}${v})
      if(KSN_USE_PCH)
        target_precompile_headers(${name}${v} REUSE_FROM ksn_pch_twice)
      endif()
      target_include_directories(${name}${v} PUBLIC ${PROJECT_SOURCE_DIR})
      target_link_libraries(${name}${v} PUBLIC ksn_platform ksn_resources ${A_LIBS})
    endforeach()
    set_property(GLOBAL PROPERTY KSN_SUBSYSTEM_${name}_TWICE TRUE)
  endif()
  set_property(GLOBAL APPEND PROPERTY KSN_SUBSYSTEMS ${name})
endfunction()

# Fails the configuration when a header names the switch.
function(ksn_check_headers)
  set(headers "")
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h ${PROJECT_SOURCE_DIR}/${dir}/*.hpp
         ${PROJECT_SOURCE_DIR}/${dir}/*.inc)
    list(APPEND headers ${found})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
  set(bad "")
  foreach(h ${headers})
    file(STRINGS ${h} reads_switch REGEX "KSN_PALETTE8" LIMIT_COUNT 1)
    if(reads_switch)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${h})
      list(APPEND bad ${rel})
    endif()
  endforeach()
  if(bad)
    list(JOIN bad "\n  " listed)
    message(FATAL_ERROR "These headers name KSN_PALETTE8:\n  ${listed}\n"
                        "A header is shared by both programs: give what differs a function or a variable "
                        "defined in a .cpp file (see cmake/ksn.cmake).")
  endif()
endfunction()

# The game's libraries for one program (16 or 8): every subsystem, the
# layer, the string table and the generator's writers.
function(ksn_game_libraries out variant)
  get_property(subs GLOBAL PROPERTY KSN_SUBSYSTEMS)
  set(libs "")
  foreach(s ${subs})
    list(APPEND libs ${s})
    get_property(twice GLOBAL PROPERTY KSN_SUBSYSTEM_${s}_TWICE)
    if(twice)
      list(APPEND libs ${s}${variant})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# The shared libraries ksn_game16 and ksn_game8: every object of the game
# (whole archives), so that a name defined twice is a link error. The
# generator's writers come last: of an inline routine defined in several
# objects the linker keeps the first copy, and theirs are built unchecked.
function(ksn_define_shared_game)
  if(NOT KSN_SHARED_GAME)
    return()
  endif()
  foreach(v 16 8)
    ksn_game_libraries(libs ${v})
    add_library(ksn_game${v} SHARED ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(ksn_game${v} PRIVATE -Wl,--whole-archive ${libs} ksn_platform ksn_resources ksn_gen_lib
                          -Wl,--no-whole-archive)
  endforeach()
endfunction()

# Links every game subsystem for one program (16 or 8) into a target, with
# any further libraries of the same group (they may call into the game).
# The target's own files see the program's switch.  With the shared game
# the generator's writers are in it already.
function(ksn_link_game target variant)
  ksn_set_palette_switch(${target} ${variant} PRIVATE)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  if(KSN_SHARED_GAME)
    set(extra ${ARGN})
    list(REMOVE_ITEM extra ksn_gen_lib)
    # The layer's own dependencies (SDL and the rest), not the layer itself.
    get_target_property(deps ksn_platform INTERFACE_LINK_LIBRARIES)
    target_link_libraries(${target} PRIVATE ksn_game${variant} ${extra} ${deps})
    return()
  endif()
  ksn_game_libraries(libs ${variant})
  list(APPEND libs ${ARGN})
  string(REPLACE ";" "," joined "${libs}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
  target_link_libraries(${target} PRIVATE ksn_platform ksn_resources)
endfunction()

# A program: with the static game every object of it is linked (whole
# archives), so that a name defined twice is a link error here too.
function(ksn_link_program target variant)
  if(KSN_SHARED_GAME)
    ksn_link_game(${target} ${variant} ${ARGN})
    return()
  endif()
  ksn_set_palette_switch(${target} ${variant} PRIVATE)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  ksn_game_libraries(libs ${variant})
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${libs} ${ARGN} ksn_platform ksn_resources
                        -Wl,--no-whole-archive)
endfunction()

function(ksn_define_programs)
  ksn_define_shared_game()
  foreach(v 16 8)
    if(v STREQUAL "16")
      set(prog ksn16)
    else()
      set(prog ksn)
    endif()
    add_executable(${prog} ${PROJECT_SOURCE_DIR}/app/program_main.cpp)
    ksn_link_program(${prog} ${v})
  endforeach()
  add_custom_target(programs DEPENDS ksn16 ksn ksn-gen)
endfunction()

# The test programs find ksn16, ksn and ksn-gen in KSN_PROGRAM_DIR: this
# build's own, or another build's (./run test uses the optimised build's),
# which then is brought up to date with this one.
function(ksn_define_test_support)
  if(NOT KSN_PROGRAM_DIR STREQUAL CMAKE_BINARY_DIR)
    add_custom_target(ksn_test_programs ALL
                      COMMAND ${CMAKE_COMMAND} --build ${KSN_PROGRAM_DIR} --target programs
                      COMMENT "Building the programs the tests start, in ${KSN_PROGRAM_DIR}"
                      USES_TERMINAL)
  endif()
  # The entry of every test program, built once.
  add_library(ksn_test_main OBJECT ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
  target_compile_definitions(ksn_test_main PRIVATE KSN_TEST_BIN_DIR="${KSN_PROGRAM_DIR}")
  target_link_libraries(ksn_test_main PUBLIC GTest::gtest)
  ksn_built_once(ksn_test_main NO_PCH)
  target_compile_options(ksn_test_main PRIVATE ${KSN_TEST_CODE_OPTIONS})
  # The headers every test reads, compiled once for all test programs.
  add_library(ksn_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(ksn_test_pch PRIVATE GTest::gtest ksn_platform)  # the same flags as the tests
  target_compile_options(ksn_test_pch PRIVATE ${KSN_TEST_CODE_OPTIONS})
  # (named by include path: the header reads the same in every clone)
  target_include_directories(ksn_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(ksn_test_pch PRIVATE <gtest/gtest.h> <cstdint> <cstdlib> <cstring> <string> <vector>
                            <test_bin_dir.h>)
  if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(ksn_test_pch PRIVATE -fpch-preprocess)
  endif()
endfunction()

# Names the files of a list that are not the generator's (tools/): those
# come from ksn_gen_lib, built once.
function(ksn_without_generator out)
  set(kept "")
  foreach(src ${ARGN})
    string(FIND "${src}" "${PROJECT_SOURCE_DIR}/tools/" at)
    if(NOT at EQUAL 0)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# A Google Benchmark program linked with the high-colour game and the
# generator's writers (PLATFORM_ONLY: with the layer alone).  `benchmarks`
# builds them.  Run by hand for the figures; as a test each runs briefly
# (`--brief`: one iteration, or the few its check of the work done needs),
# so that its checks fail the test and its times never do.
function(ksn_bench name)
  cmake_parse_arguments(A "PLATFORM_ONLY" "" "SOURCES" ${ARGN})
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  ksn_without_generator(sources ${A_SOURCES})
  add_executable(${name} ${sources})
  if(A_PLATFORM_ONLY)
    target_link_libraries(${name} PRIVATE ksn_platform)
  else()
    ksn_link_game(${name} 16 ksn_gen_lib)
  endif()
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  target_compile_options(${name} PRIVATE ${KSN_TEST_CODE_OPTIONS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} --brief)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# A GoogleTest program linked with one program's game (16 unless VARIANT 8)
# and the generator's writers (tools/).  Tests are registered one by one so
# that `ctest -R ^area` selects an area.  ALONE: the tests play a level in
# the real window, where the game's clock follows the wall clock and every
# pass draws the view; run beside many others on a loaded machine they get
# too few passes to see it step, so ctest runs each with no other test.
function(ksn_test name)
  cmake_parse_arguments(A "ALONE" "VARIANT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_VARIANT)
    set(A_VARIANT 16)
  endif()
  ksn_without_generator(sources ${A_SOURCES})
  add_executable(${name} ${sources})
  ksn_link_game(${name} ${A_VARIANT} ksn_gen_lib)
  target_link_libraries(${name} PRIVATE ksn_test_main GTest::gtest ${A_LIBS})
  target_compile_definitions(${name} PRIVATE "KSN_TEST_BIN_DIR=ksn_test_bin_dir()")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${KSN_TEST_CODE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM ksn_test_pch)
  if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fpch-preprocess)  # lets ccache cache files read with it
  endif()
  set(alone "")
  if(A_ALONE)
    set(alone RUN_SERIAL TRUE)
  endif()
  # One test a program: its cases share one process, so a suite's fixture
  # (a generated game folder, most of a case's time under the sanitizers) is
  # made once for all its cases rather than once a case; a fixture therefore
  # resets the layer before it makes anything in it and puts back the globals
  # its cases change.  `--gtest_filter` picks cases when a program is run by
  # hand.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 1500 ${alone})
endfunction()
