# Tests that run on a headless sway of their own, through with_sway.sh (as a throwaway plain
# user when ctest runs as root, since sway refuses root):
#
#   add_sway_test(NAME name [SIZE WIDTHxHEIGHT] [OUTPUTS n] [DBUS] [KEYBOARD] [TIMEOUT seconds]
#                 [CONFIG_LINES line...] COMMAND command [argument...])
#
# SIZE defaults to 800x600 per output, OUTPUTS to 1, TIMEOUT to 120; with_sway.sh ends the
# command ten seconds before ctest would, so that what a hanging test printed is still shown.
# KEYBOARD gives the seat a keyboard before the command starts (with_sway.sh --keyboard).
# CONFIG_LINES are added to the test's sway config. Where sway is missing the test is
# skipped (status 77), saying why. The command runs as another user: what it reads from the
# build tree must be readable by others.
set(VANCAL_WITH_SWAY ${CMAKE_CURRENT_LIST_DIR}/with_sway.sh)

function(add_sway_test)
    cmake_parse_arguments(PARSE_ARGV 0 SWAY_TEST "DBUS;KEYBOARD" "NAME;SIZE;OUTPUTS;TIMEOUT"
                          "CONFIG_LINES;COMMAND")
    if(NOT SWAY_TEST_NAME OR NOT SWAY_TEST_COMMAND)
        message(FATAL_ERROR "add_sway_test needs a NAME and a COMMAND")
    endif()
    set(options)
    if(SWAY_TEST_SIZE)
        list(APPEND options --size ${SWAY_TEST_SIZE})
    endif()
    if(SWAY_TEST_OUTPUTS)
        list(APPEND options --outputs ${SWAY_TEST_OUTPUTS})
    endif()
    if(SWAY_TEST_DBUS)
        list(APPEND options --dbus)
    endif()
    if(SWAY_TEST_KEYBOARD)
        list(APPEND options --keyboard)
    endif()
    foreach(line ${SWAY_TEST_CONFIG_LINES})
        list(APPEND options --config-line ${line})
    endforeach()
    if(NOT SWAY_TEST_TIMEOUT)
        set(SWAY_TEST_TIMEOUT 120)
    endif()
    math(EXPR deadline "${SWAY_TEST_TIMEOUT} - 10")
    add_test(NAME ${SWAY_TEST_NAME} COMMAND ${VANCAL_WITH_SWAY} ${options} --timeout ${deadline}
                                            -- ${SWAY_TEST_COMMAND})
    set_tests_properties(${SWAY_TEST_NAME} PROPERTIES TIMEOUT ${SWAY_TEST_TIMEOUT}
                                                      SKIP_RETURN_CODE 77)
endfunction()
