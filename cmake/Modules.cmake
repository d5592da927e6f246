# One static library per source folder; every .cpp in the folder belongs to it, so adding a
# file needs no edit here.
set(STUNTCAR_WARNINGS -Wall -Wextra -Wpedantic)

function(stuntcar_module name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    message(STATUS "${name}: no sources in ${dir} yet, not built")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${STUNTCAR_WARNINGS})
  target_link_libraries(${name} ${ARGN})
endfunction()

# One test program per test folder, every *_test.cpp in it, cases registered with CTest.
function(stuntcar_tests name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources OR NOT TARGET ${ARGV2})
    message(STATUS "${name}: no tests in ${dir} or no ${ARGV2} yet, not built")
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${STUNTCAR_WARNINGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    STUNTCAR_TEST_ASSETS="${PROJECT_SOURCE_DIR}/tests/assets"
    STUNTCAR_ASSETS="${PROJECT_SOURCE_DIR}/assets")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ENVIRONMENT "${STUNTCAR_TEST_ENVIRONMENT}")
endfunction()
