find_package(GTest REQUIRED)
include(GoogleTest)

# The headers every test parses: compiled once, then reused by each test executable, which takes
# most of the compile time off a test file.
function(skyhop_add_test_pch)
    add_library(skyhop_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/test_pch.cpp)
    target_link_libraries(skyhop_test_pch PRIVATE engine_core GTest::gtest GTest::gmock)
    target_compile_definitions(skyhop_test_pch PRIVATE SKYHOP_ASSETS_DIR="${SKYHOP_ASSETS_DIR}"
                                                       SKYHOP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_precompile_headers(skyhop_test_pch PRIVATE
        <gtest/gtest.h> <gmock/gmock.h>
        <algorithm> <cmath> <filesystem> <fstream> <memory> <sstream> <string> <vector>
        "${PROJECT_SOURCE_DIR}/src/engine/core/world.h")
endfunction()

# skyhop_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; each test case becomes its own ctest entry when ctest runs.
function(skyhop_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE SKYHOP_ASSETS_DIR="${SKYHOP_ASSETS_DIR}"
                                               SKYHOP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(TARGET skyhop_test_pch)
        target_precompile_headers(${name} REUSE_FROM skyhop_test_pch)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
