#!/usr/bin/python3
"""A stand-in for the location service (GeoClue 2) on a bus of the test's own.

    geoclue_standin.py BUS_ADDRESS LOG LATITUDE LONGITUDE

Owns org.freedesktop.GeoClue2 on the bus at BUS_ADDRESS and speaks the part of its
interface a client uses: the manager's GetClient, the client's DesktopId and
RequestedAccuracyLevel properties, Start (a LocationUpdated signal follows, naming a location
whose Latitude and Longitude are the ones given) and Stop. Each thing a client does is one
line of LOG ("ready" once the name is owned, "set DesktopId vancal-desk", "Start", ...).
Run it with the system's Python, which has the GObject bindings.
"""
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

INTERFACES = """
<node>
  <interface name="org.freedesktop.GeoClue2.Manager">
    <method name="GetClient"><arg type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Client">
    <method name="Start"/>
    <method name="Stop"/>
    <property name="Location" type="o" access="read"/>
    <property name="DesktopId" type="s" access="readwrite"/>
    <property name="RequestedAccuracyLevel" type="u" access="readwrite"/>
    <property name="Active" type="b" access="read"/>
    <signal name="LocationUpdated"><arg type="o"/><arg type="o"/></signal>
  </interface>
  <interface name="org.freedesktop.GeoClue2.Location">
    <property name="Latitude" type="d" access="read"/>
    <property name="Longitude" type="d" access="read"/>
    <property name="Accuracy" type="d" access="read"/>
    <property name="Description" type="s" access="read"/>
  </interface>
</node>"""
CLIENT = "/org/freedesktop/GeoClue2/Client/1"
LOCATION = CLIENT + "/Location/1"


def main():
    address, log_path, latitude, longitude = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(
        sys.argv[4])
    log = open(log_path, "a", buffering=1)
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
    manager, client, location = node.interfaces
    state = {"DesktopId": "", "RequestedAccuracyLevel": 0, "Location": "/", "Active": False}

    def updated():
        state["Location"] = LOCATION
        bus.emit_signal(None, CLIENT, client.name, "LocationUpdated",
                        GLib.Variant("(oo)", ("/", LOCATION)))
        return False

    def on_manager(connection, sender, path, interface, method, arguments, invocation):
        log.write(f"{method}\n")
        invocation.return_value(GLib.Variant("(o)", (CLIENT,)))

    def on_client(connection, sender, path, interface, method, arguments, invocation):
        log.write(f"{method}\n")
        state["Active"] = method == "Start"
        invocation.return_value(None)
        if method == "Start":
            GLib.timeout_add(300, updated)

    def get_client(connection, sender, path, interface, name):
        kinds = {"Location": "o", "DesktopId": "s", "RequestedAccuracyLevel": "u",
                 "Active": "b"}
        return GLib.Variant(kinds[name], state[name])

    def set_client(connection, sender, path, interface, name, value):
        log.write(f"set {name} {value.unpack()}\n")
        state[name] = value.unpack()
        return True

    def get_location(connection, sender, path, interface, name):
        return {"Latitude": GLib.Variant("d", latitude),
                "Longitude": GLib.Variant("d", longitude),
                "Accuracy": GLib.Variant("d", 15000.0),
                "Description": GLib.Variant("s", "stand-in")}[name]

    bus.register_object("/org/freedesktop/GeoClue2/Manager", manager, on_manager, None, None)
    bus.register_object(CLIENT, client, on_client, get_client, set_client)
    bus.register_object(LOCATION, location, None, get_location, None)
    owned = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "RequestName", GLib.Variant("(su)", ("org.freedesktop.GeoClue2", 4)),
                          GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 10000, None)
    if owned.unpack()[0] != 1:
        print("geoclue_standin: the service's name is taken", file=sys.stderr)
        return 1
    log.write("ready\n")
    GLib.MainLoop().run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
