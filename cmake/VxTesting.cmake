# Test registration shared by the three builds.
# Native tests link the system GoogleTest; Windows tests cross-build it from Debian's sources
# and run under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
enable_testing()
include(GoogleTest)

if(WIN32)
  if(NOT TARGET gtest)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  set(VX_GTEST_LIBS gtest gmock)
  set(VX_GTEST_MAIN gtest_main)
else()
  find_package(GTest REQUIRED)
  set(VX_GTEST_LIBS GTest::gtest GTest::gmock)
  set(VX_GTEST_MAIN GTest::gtest_main)
endif()

# vx_add_gtest(<name> SOURCES ... [LIBS ...] [NO_MAIN] [SERIAL] [LABELS ...])
# Each test case becomes its own ctest test, discovered when ctest runs.
function(vx_add_gtest name)
  cmake_parse_arguments(ARG "NO_MAIN;SERIAL" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${VX_GTEST_LIBS})
  if(NOT ARG_NO_MAIN)
    target_link_libraries(${name} PRIVATE ${VX_GTEST_MAIN})
  endif()
  set(props TIMEOUT 120)
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${props})
endfunction()
