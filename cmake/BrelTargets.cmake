# Helpers that every room uses to add its tests, benchmarks and fuzz targets.

include(GoogleTest)

# GoogleTest and GoogleMock precompiled once for every test program: their headers are a large
# part of what a test file costs to compile. Every test is compiled as position-independent code,
# as Qt requires of the programs that use it, so that one header serves them all.
function(brel_add_test_pch)
  set(anchor ${PROJECT_BINARY_DIR}/test_pch.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "")
  add_library(brel_test_pch OBJECT ${anchor})
  target_link_libraries(brel_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_compile_options(brel_test_pch PRIVATE -fPIC)
  target_precompile_headers(brel_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# brel_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; each of its tests becomes a CTest test.
function(brel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE -fPIC)
  target_precompile_headers(${name} REUSE_FROM brel_test_pch)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# brel_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(brel_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
endfunction()

# brel_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target; only built in the BREL_FUZZ configuration.
function(brel_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY BREL_FUZZERS ${name})
endfunction()
