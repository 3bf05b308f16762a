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

# A target whose files are built once: they may not read the switch.
function(ksn_built_once target)
  target_compile_options(${target} PRIVATE -include ${KSN_BUILT_ONCE_GUARD})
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
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ksn_platform ksn_resources ${A_LIBS})
  if(twice)
    foreach(v 16 8)
      add_library(${name}${v} STATIC ${twice})
      ksn_set_palette_switch(${name}${v} ${v} PRIVATE)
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

# Links every game subsystem for one program (16 or 8) into a target, with
# any further libraries of the same group (they may call into the game).
# The target's own files see the program's switch.
function(ksn_link_game target variant)
  ksn_set_palette_switch(${target} ${variant} PRIVATE)
  get_property(subs GLOBAL PROPERTY KSN_SUBSYSTEMS)
  set(libs "")
  foreach(s ${subs})
    list(APPEND libs ${s})
    get_property(twice GLOBAL PROPERTY KSN_SUBSYSTEM_${s}_TWICE)
    if(twice)
      list(APPEND libs ${s}${variant})
    endif()
  endforeach()
  list(APPEND libs ${ARGN})
  if(libs)
    string(REPLACE ";" "," joined "${libs}")
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
  endif()
  target_link_libraries(${target} PRIVATE ksn_platform ksn_resources)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

function(ksn_define_programs)
  foreach(v 16 8)
    if(v STREQUAL "16")
      set(prog ksn16)
    else()
      set(prog ksn)
    endif()
    add_executable(${prog} ${PROJECT_SOURCE_DIR}/app/program_main.cpp)
    ksn_link_game(${prog} ${v})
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
  ksn_built_once(ksn_test_main)
  # The headers every test reads, compiled once for all test programs.
  add_library(ksn_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(ksn_test_pch PRIVATE GTest::gtest ksn_platform)  # the same flags as the tests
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
# generator's writers (run by hand, not a test).  `benchmarks` builds them.
function(ksn_bench name)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  ksn_without_generator(sources ${A_SOURCES})
  add_executable(${name} ${sources})
  ksn_link_game(${name} 16 ksn_gen_lib)
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endfunction()

# A GoogleTest program linked with one program's game (16 unless VARIANT 8)
# and the generator's writers (tools/).  Tests are registered one by one so
# that `ctest -R ^area` selects an area.
function(ksn_test name)
  cmake_parse_arguments(A "" "VARIANT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_VARIANT)
    set(A_VARIANT 16)
  endif()
  ksn_without_generator(sources ${A_SOURCES})
  add_executable(${name} ${sources})
  ksn_link_game(${name} ${A_VARIANT} ksn_gen_lib)
  target_link_libraries(${name} PRIVATE ksn_test_main GTest::gtest ${A_LIBS})
  target_compile_definitions(${name} PRIVATE "KSN_TEST_BIN_DIR=ksn_test_bin_dir()")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${name} REUSE_FROM ksn_test_pch)
  if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fpch-preprocess)  # lets ccache cache files read with it
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
