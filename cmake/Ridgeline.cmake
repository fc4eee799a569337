# Helpers that keep every folder's CMakeLists a few lines long.

function(ridgeline_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(RIDGELINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The fuzz build: every library with libFuzzer's coverage and both sanitizers, so any crash,
# overflow or undefined step in code the fuzzers reach stops them.
if(RIDGELINE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RIDGELINE_FUZZ needs clang: CC=clang CXX=clang++ cmake ...")
  endif()
  # Without the function-type check: clang 14 cannot emit it in coroutine frames ("Cannot
  # represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

if(RIDGELINE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ridgeline_library(name SOURCES a.cpp b.cpp DEPS other_target ...)
# Headers are included from the repository root: #include "engine/core/World.h".
function(ridgeline_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  ridgeline_warnings(${name})
endfunction()

# ridgeline_test(name SOURCES a_test.cpp DEPS lib ... [LABELS l ...] [TIMEOUT seconds]):
# one GoogleTest binary, each of its tests registered with CTest.
function(ridgeline_test name)
  cmake_parse_arguments(ARG "SERIAL" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Keeps what the game writes to the desktop's folders out of the real home.
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestHome.cpp)
  target_compile_definitions(${name} PRIVATE RIDGELINE_TEST_HOME="${PROJECT_BINARY_DIR}/test-home")
  ridgeline_warnings(${name})
  # A hung test fails after its time limit (five minutes unless the suite says otherwise)
  # instead of holding the whole run.
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    string(REPLACE ";" "\\;" labels "${ARG_LABELS}")
    list(APPEND properties LABELS ${labels})
  endif()
  # SERIAL: the suite needs the display to itself (window focus belongs to one window at a time).
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

function(ridgeline_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  ridgeline_warnings(${name})
endfunction()
