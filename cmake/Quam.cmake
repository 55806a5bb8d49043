# Helpers shared by every CMakeLists.txt of the project.

# quam_add_program(<target> OUTPUT <file name in the program folder> [NO_COMMON])
# Every .cpp of the calling folder but main.cpp becomes the library quam_<target> (the program's
# routines: its tests link them from there, so nothing is compiled twice); main.cpp with that
# library becomes the binary in the program folder. A NO_COMMON program builds on the platform
# layer alone.
function(quam_add_program target)
  cmake_parse_arguments(P "NO_COMMON" "OUTPUT" "" ${ARGN})
  if(P_NO_COMMON)
    set(base quam_platform)
  else()
    set(base quam_common)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_executable(${target} main.cpp)
  if(srcs)
    add_library(quam_${target} STATIC ${srcs})
    target_link_libraries(quam_${target} PUBLIC ${base})
    target_link_libraries(${target} PRIVATE quam_${target})
  else()
    target_link_libraries(${target} PRIVATE ${base})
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
