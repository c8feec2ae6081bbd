# Tests that run on a virtual X display of their own, through with_xvfb.sh: each test gets a
# server no other test or program shares, so X tests run in parallel.
#
#   add_x_test(NAME name [SCREEN WIDTHxHEIGHTxDEPTH] [DBUS] [TIMEOUT seconds] [COST seconds]
#              COMMAND command [argument...])
#
# SCREEN defaults to 640x480x24, TIMEOUT to 120. DBUS runs the command under a D-Bus session
# of its own, as the tests that read windows through the accessibility bus need. with_xvfb.sh
# ends the command ten seconds before ctest would, so that the output of a test that hangs is
# still shown. COST (the seconds the test takes) lets ctest start the long tests first.
# VANCAL_X_TESTS tells whether the machine can run them (Xvfb and xdotool are installed).
find_program(XVFB Xvfb)
find_program(XDOTOOL xdotool)
find_program(DBUS_RUN_SESSION dbus-run-session)
if(XVFB AND XDOTOOL)
    set(VANCAL_X_TESTS TRUE)
else()
    set(VANCAL_X_TESTS FALSE)
    message(STATUS "Xvfb or xdotool not found: the X tests are left out")
endif()
set(VANCAL_WITH_XVFB ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh)

function(add_x_test)
    cmake_parse_arguments(PARSE_ARGV 0 X_TEST "DBUS" "NAME;SCREEN;TIMEOUT;COST" "COMMAND")
    if(NOT X_TEST_NAME OR NOT X_TEST_COMMAND)
        message(FATAL_ERROR "add_x_test needs a NAME and a COMMAND")
    endif()
    if(NOT VANCAL_X_TESTS)
        return()
    endif()
    set(options)
    if(X_TEST_SCREEN)
        list(APPEND options --screen ${X_TEST_SCREEN})
    endif()
    if(X_TEST_DBUS)
        if(NOT DBUS_RUN_SESSION)
            message(FATAL_ERROR "${X_TEST_NAME} needs dbus-run-session (dbus-daemon)")
        endif()
        list(APPEND options --dbus)
    endif()
    if(NOT X_TEST_TIMEOUT)
        set(X_TEST_TIMEOUT 120)
    endif()
    math(EXPR deadline "${X_TEST_TIMEOUT} - 10")
    add_test(NAME ${X_TEST_NAME} COMMAND ${VANCAL_WITH_XVFB} ${options} --timeout ${deadline} --
                                         ${X_TEST_COMMAND})
    set_tests_properties(${X_TEST_NAME} PROPERTIES TIMEOUT ${X_TEST_TIMEOUT})
    if(X_TEST_COST)
        set_tests_properties(${X_TEST_NAME} PROPERTIES COST ${X_TEST_COST})
    endif()
endfunction()
