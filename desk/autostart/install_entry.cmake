# Installs the session's autostart entry under the system's configuration folder as the
# install prefix places it at install time, so that `cmake --install --prefix` is followed:
# an absolute sysconfdir as given, else /etc for the / and /usr prefixes, /etc/opt/... for one
# under /opt, and PREFIX/etc for any other.
#
# Set before it runs: desk_autostart_entry (the file) and desk_sysconfdir (CMake's sysconfdir).
set(folder "${desk_sysconfdir}")
if(NOT IS_ABSOLUTE "${folder}")
    if(CMAKE_INSTALL_PREFIX MATCHES "^/(usr/?)?$")
        set(folder "/${folder}")
    elseif(CMAKE_INSTALL_PREFIX MATCHES "^/opt/")
        set(folder "/${folder}${CMAKE_INSTALL_PREFIX}")
    else()
        set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
    endif()
endif()
file(INSTALL "${desk_autostart_entry}" DESTINATION "${folder}/xdg/autostart")
