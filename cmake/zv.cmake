# Build conventions shared by every folder of the tree.
#
#   zv_target_options(target)          C++17, warnings as errors, UTF-16 Windows API in the win32 build
#   zv_add_test(name SOURCES .. LIBS ..)       one GoogleTest program, run once by CTest
#                                              (under Wine in the win32 build)
#   zv_add_test_parts(name SOURCES .. LIBS .. PARTS suffix=filter ..)  one long GoogleTest program as
#                                              several CTest entries (their names in <name>_TESTS)
#   zv_add_fuzzer(name SOURCES .. LIBS ..)     libFuzzer target (native clang build only), run briefly by CTest
#   zv_add_benchmark(name SOURCES .. LIBS ..)  Google Benchmark program (native build only), built, not run
#   zv_wine_test(name)                         marks a test that runs through the Wine runner (skip code)
#   zv_check_exports(target DEF file.def)      CTest check (win32 build) that the DLL exports exactly the
#                                              names of its module-definition file
#
# Every test program is compiled with ZV_TEST_SOURCE_DIR, the folder of the CMakeLists.txt that adds
# it (as a path the program's own file API opens: a Wine path in the win32 build), so a test finds
# its fixtures from any working folder.
#
# ZV_WIN32 is true in the MinGW build, ZV_NATIVE in the host build.

include_guard(GLOBAL)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ZV_WIN32 TRUE)
  set(ZV_NATIVE FALSE)
else()
  set(ZV_WIN32 FALSE)
  set(ZV_NATIVE TRUE)
endif()

set(ZV_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzz target runs under CTest")

function(zv_target_options target)
  target_compile_features(${target} PRIVATE cxx_std_17)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/include)
  get_target_property(_type ${target} TYPE)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
      $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
  endif()
  if(ZV_WIN32)
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
      _WIN32_WINNT=0x0601 WINVER=0x0601)
  else()
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      # Coverage instrumentation everywhere, so a fuzz target is guided through the libraries it links.
      if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND ZV_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
      endif()
      target_compile_options(${target} PRIVATE ${ZV_SANITIZE_FLAGS})
      target_link_options(${target} PRIVATE ${ZV_SANITIZE_FLAGS})
    endif()
  endif()
endfunction()

# The executable of a GoogleTest program.
function(zv_test_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zv_target_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zv_gtest_main)
  zv_test_source_dir(${name})
endfunction()

function(zv_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  zv_test_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  # One process per program: under Wine a process start is the expensive part.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # From the build folder, not the sources: a test that found its fixtures by a relative path
  # would pass here and fail when started by hand.
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 300)
  zv_wine_test(${name})
endfunction()

# A long test program as several ctest entries over one program, each well inside its time-out
# and free to run beside tests that hold no lock in common. PARTS holds <suffix>=<gtest filter>
# pairs, each a test ${name}_<suffix>; the test ${name}_rest runs every test no part names
# (EXCLUDE: filters of tests that run elsewhere). The tests' names come back in ${name}_TESTS.
function(zv_add_test_parts name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PARTS;EXCLUDE" ${ARGN})
  zv_test_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  set(_named ${ARG_EXCLUDE})
  set(_tests "")
  foreach(part IN LISTS ARG_PARTS)
    string(REPLACE "=" ";" _pair "${part}")
    list(GET _pair 0 _suffix)
    list(GET _pair 1 _filter)
    add_test(NAME ${name}_${_suffix} COMMAND ${name} --gtest_brief=1 --gtest_filter=${_filter})
    list(APPEND _tests ${name}_${_suffix})
    list(APPEND _named ${_filter})
  endforeach()
  list(JOIN _named ":" _negative)
  add_test(NAME ${name}_rest COMMAND ${name} --gtest_brief=1 --gtest_filter=-${_negative})
  list(APPEND _tests ${name}_rest)
  set_tests_properties(${_tests} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 300)
  foreach(test IN LISTS _tests)
    zv_wine_test(${test})
  endforeach()
  set(${name}_TESTS ${_tests} PARENT_SCOPE)
endfunction()

# Wine maps the Unix root to drive Z:, and Windows file functions accept forward slashes.
function(zv_test_source_dir target)
  if(ZV_WIN32)
    target_compile_definitions(${target} PRIVATE ZV_TEST_SOURCE_DIR="Z:${CMAKE_CURRENT_SOURCE_DIR}")
  else()
    target_compile_definitions(${target} PRIVATE ZV_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
endfunction()

function(zv_check_exports target)
  cmake_parse_arguments(ARG "" "DEF" "" ${ARGN})
  if(NOT ZV_WIN32)
    return()
  endif()
  get_filename_component(_def ${ARG_DEF} ABSOLUTE)
  add_test(NAME ${target}_exports COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP}
    -DLIBRARY=$<TARGET_FILE:${target}> -DDEF=${_def} -P ${PROJECT_SOURCE_DIR}/cmake/check_exports.cmake)
endfunction()

function(zv_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZV_NATIVE OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  zv_target_options(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${_corpus})
  set(_seeds "")
  foreach(_dir corpus tests/corpus)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/${name})
      list(APPEND _seeds ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/${name})
    endif()
  endforeach()
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${ZV_FUZZ_SECONDS} -rss_limit_mb=2048
    ${_corpus} ${_seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

function(zv_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ZV_NATIVE)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  zv_target_options(${name})
  # Benchmarks share the tests' helpers, which find fixtures below this folder.
  zv_test_source_dir(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# A test that runs programs through the Wine runner: where this machine cannot run 32-bit code the
# runner answers 77, and such a test counts as skipped, not failed.
function(zv_wine_test name)
  if(ZV_WIN32)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endfunction()
