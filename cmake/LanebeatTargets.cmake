# One static library per source folder; every .cpp below the folder belongs to it,
# so adding a file never needs an edit here.
# Warnings are errors only where we choose (LANEBEAT_WERROR, on in tools/test.sh and CI): a new
# compiler's new warning must never keep a player's build from finishing.
function(lanebeat_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LANEBEAT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# lanebeat_library(name folder [EXCLUDE regex])
function(lanebeat_library name folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  lanebeat_warnings(${name})
endfunction()

# The sanitizer options of every test: leaks are errors, but not those system libraries keep
# until exit (tools/lsan.supp).
set(LANEBEAT_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0")

# The windowed tests (tools/render_smoke/xvfb_screenshot.sh): the same, and in the sanitizer build
# the run keeps every library it loads (tools/keep_loaded), so that the GL driver it unloads at
# the end is still there to be named, and what it holds still counts as reachable.
set(LANEBEAT_WINDOW_TEST_ENVIRONMENT ${LANEBEAT_SANITIZER_ENVIRONMENT})
if(LANEBEAT_SANITIZE)
  list(APPEND LANEBEAT_WINDOW_TEST_ENVIRONMENT "LANEBEAT_KEEP_LOADED=$<TARGET_FILE:lanebeat_keep_loaded>")
endif()

# One test executable per test folder (tests/engine, tests/core, ...).
function(lanebeat_test_suite name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} lanebeat_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  lanebeat_warnings(${name})
  target_compile_definitions(${name} PRIVATE LANEBEAT_SOURCE_TREE="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "LANEBEAT_SOURCE_DIR=${CMAKE_SOURCE_DIR};${LANEBEAT_SANITIZER_ENVIRONMENT}"
    TEST_PREFIX "${name}.")
endfunction()
