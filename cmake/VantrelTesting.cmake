# vantrel_add_test(NAME name SOURCES a.cpp ... LIBS lib ...)
# One GoogleTest program; every case becomes a CTest test. Tests that make
# widgets run on Qt's offscreen platform, so no display is needed.
include(GoogleTest)
find_package(GTest REQUIRED)

function(vantrel_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    VANTREL_APP_DIR="${VANTREL_APP_DIR}"
    VANTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy"
               TIMEOUT 120)
endfunction()
