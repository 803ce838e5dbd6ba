# vantrel_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [THREADS] [EXCLUDE gtest-pattern])
# One GoogleTest program; every case becomes a CTest test. Tests that make
# widgets run on Qt's offscreen platform, so no display is needed.
# THREADS labels its cases "threads": they start threads of their own (or the
# audio library's), and the ThreadSanitizer run in CI runs exactly these.
# EXCLUDE leaves the matching cases out of the list (they are registered
# another way, e.g. through vantrel_add_unprivileged_test).
include(GoogleTest)
find_package(GTest REQUIRED)

# Sanitized builds run several times slower.
if(VANTREL_SANITIZE)
  set(VANTREL_TEST_TIMEOUT 900)
else()
  set(VANTREL_TEST_TIMEOUT 120)
endif()
set(VANTREL_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")

function(vantrel_add_test)
  cmake_parse_arguments(T "THREADS" "NAME;EXCLUDE" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    VANTREL_APP_DIR="${VANTREL_APP_DIR}"
    VANTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(filter "")
  if(T_EXCLUDE)
    set(filter TEST_FILTER "-${T_EXCLUDE}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    ${filter}
    TEST_LIST ${T_NAME}_TESTS)
  # The cases' properties are set by an include of our own that CTest reads
  # after the discovered list: gtest_discover_tests splits a list value (the
  # environment) into separate properties, which lost every one after it.
  set(properties "ENVIRONMENT \"${VANTREL_TEST_ENVIRONMENT}\" TIMEOUT ${VANTREL_TEST_TIMEOUT}")
  if(T_THREADS)
    string(APPEND properties " LABELS threads")
    set_property(GLOBAL APPEND PROPERTY VANTREL_THREAD_TEST_TARGETS ${T_NAME})
  endif()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
  file(WRITE "${include_file}"
    "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ${properties})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# vantrel_add_unprivileged_test(NAME name TARGET test-program FILTER gtest-pattern)
# Cases that need an ordinary user (files without read permission are still
# readable to root): one CTest test running them through
# tests/support/run_unprivileged.sh, which switches to the user "nobody" with
# setpriv when the tests run as root.
function(vantrel_add_unprivileged_test)
  cmake_parse_arguments(U "" "NAME;TARGET;FILTER" "" ${ARGN})
  add_test(NAME ${U_NAME}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/run_unprivileged.sh $<TARGET_FILE:${U_TARGET}>
            --gtest_filter=${U_FILTER})
  set_tests_properties(${U_NAME} PROPERTIES
    ENVIRONMENT "${VANTREL_TEST_ENVIRONMENT}" TIMEOUT ${VANTREL_TEST_TIMEOUT})
endfunction()
