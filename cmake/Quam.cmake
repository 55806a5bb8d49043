# Helpers shared by every CMakeLists.txt of the project.

# quam_add_program(<target> OUTPUT <file name in the program folder> [NO_COMMON]
#                  [SOURCES a.cpp ...] [LIBS lib ...])
# Builds every .cpp in the calling folder (or only SOURCES, e.g. main.cpp beside a library of the
# program's routines in LIBS) into one binary in the program folder.
function(quam_add_program target)
  cmake_parse_arguments(P "NO_COMMON" "OUTPUT" "SOURCES;LIBS" ${ARGN})
  if(P_SOURCES)
    set(srcs ${P_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${target} ${srcs})
  if(P_NO_COMMON)
    target_link_libraries(${target} PRIVATE quam_platform)
  else()
    target_link_libraries(${target} PRIVATE quam_common ${P_LIBS})
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${P_OUTPUT}
    RUNTIME_OUTPUT_DIRECTORY ${QUAM_DIR})
  set_property(GLOBAL APPEND PROPERTY QUAM_PROGRAMS ${target})
endfunction()

# quam_add_gtest(<target> SOURCES a.cpp ... [LIBS lib ...])
# One GoogleTest binary; every test case is registered with CTest.
# E2E tests that run program binaries get QUAM_BUILD_DIR (the program folder) in their environment.
function(quam_add_gtest target)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main ${T_LIBS})
  target_compile_definitions(${target} PRIVATE
    QUAM_PROGRAM_DIR="${QUAM_DIR}"
    QUAM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QUAM_PROGRAM_DIR=${QUAM_DIR}")
endfunction()
