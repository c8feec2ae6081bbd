# Tests that run on a headless Wayland compositor of their own, through with_weston.sh:
#
#   add_wayland_test(NAME name [SIZE WIDTHxHEIGHT] [DBUS] [TIMEOUT seconds]
#                    COMMAND command [argument...])
#
# SIZE defaults to 800x600, TIMEOUT to 120. DBUS runs the command under a D-Bus session of
# its own. Where weston is missing the test is skipped (status 77), saying why.
set(VANCAL_WITH_WESTON ${CMAKE_CURRENT_LIST_DIR}/with_weston.sh)

function(add_wayland_test)
    cmake_parse_arguments(PARSE_ARGV 0 WL_TEST "DBUS" "NAME;SIZE;TIMEOUT" "COMMAND")
    if(NOT WL_TEST_NAME OR NOT WL_TEST_COMMAND)
        message(FATAL_ERROR "add_wayland_test needs a NAME and a COMMAND")
    endif()
    set(options)
    if(WL_TEST_SIZE)
        list(APPEND options --size ${WL_TEST_SIZE})
    endif()
    if(WL_TEST_DBUS)
        list(APPEND options --dbus)
    endif()
    if(NOT WL_TEST_TIMEOUT)
        set(WL_TEST_TIMEOUT 120)
    endif()
    add_test(NAME ${WL_TEST_NAME} COMMAND ${VANCAL_WITH_WESTON} ${options} -- ${WL_TEST_COMMAND})
    set_tests_properties(${WL_TEST_NAME} PROPERTIES TIMEOUT ${WL_TEST_TIMEOUT} SKIP_RETURN_CODE 77)
endfunction()
