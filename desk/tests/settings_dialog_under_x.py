#!/usr/bin/python3
"""The companion's settings dialog as a user meets it: by the keyboard alone.

    settings_dialog_under_x.py SETTINGS_DIALOG_DRIVER SCREEN_PROBE

Run under with_xvfb.sh --dbus. Tab goes through every control, row by row of the six times
and then the settings below them, each with the name a screen reader gives it; a file from
before is opened and saved unchanged in meaning; changes typed into the table are stored
under each time's own keys; Escape stores nothing; a row's "try" button plays its sound on a
sound server the test starts (PulseAudio with a null sink), reads "stop" while it plays, and
ends the stream and reads "try" again after a second press. An English user meets the same
controls in the same order, named in English. With SCREENSHOT set, the dialog is saved there
as a picture.
"""
import atexit
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The dialog's words in each language: its title, the six times, the columns of their rows
# and the try button, and the controls at the foot of the Tab order.
FACES = {
    "ar": {"title": "إعدادات تقويم الفانتوق",
           "prayers": ["الفجر", "الإشراق", "الظهر", "العصر", "المغرب", "العشاء"],
           "columns": ["التذكير", "قبله بدقائق", "تعديل بالدقائق", "الصوت"], "try": "تجربة",
           "foot": ["مستوى الصوت:", "التأجيل بالدقائق:", "حفظ", "إلغاء"]},
    "en": {"title": "Desk calendar settings",
           "prayers": ["Fajr", "Sunrise", "Dhuhr", "Asr", "Maghrib", "Isha"],
           "columns": ["Remind", "Minutes before", "Adjust by minutes", "Sound"], "try": "Try",
           "foot": ["Volume:", "Snooze by minutes:", "Save", "Cancel"]},
}
face = FACES["ar"]
OLD_FILE = ("[ScreenSaver.VanCal]\nCOUNTRY=2\n"
            "[VanCal.Desk]\nReminders=1\nMinutesBefore=10\nSound=1\nHourClock=12\n")

driver, probe = sys.argv[1], sys.argv[2]
config = tempfile.mkdtemp()
env = dict(os.environ, VANCAL_CONFIG_DIR=config, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
           XDG_CONFIG_HOME=os.path.join(config, "xdg"), LC_ALL="C.UTF-8")
control = os.path.join(config, "control.ini")

# A sound server of the test's own, its one sink a null one, for the "try" buttons to play on.
pulse = os.path.join(config, "pulse")
env.update(PULSE_RUNTIME_PATH=pulse, PULSE_STATE_PATH=os.path.join(config, "pulse-state"),
           PULSE_SERVER="unix:" + os.path.join(pulse, "native"), HOME=config)
server = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                           "--log-target=stderr", "-L", "module-null-sink sink_name=quiet",
                           "-L", "module-native-protocol-unix auth-anonymous=1"],
                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
atexit.register(server.kill)


def streams():
    """The streams playing on the test's sound server, one line each."""
    listed = subprocess.run(["pactl", "list", "short", "sink-inputs"], env=env,
                            capture_output=True, text=True)
    return listed.stdout.strip() if listed.returncode == 0 else None


def fail(why, program=None):
    sys.stderr.write("settings_dialog_under_x: " + why + "\n")
    if program is not None:
        if program.poll() is None:
            program.kill()
        out, err = program.communicate()
        sys.stderr.write("the dialog's output:\n" + out + err)
    sys.exit(1)


def printed():
    return subprocess.run([driver, "--print"], env=env, capture_output=True, text=True,
                          check=True).stdout


def wait_for(condition, what, program, seconds=20):
    """Polls until `condition` gives a value; says what was awaited, or that the dialog died."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if program.poll() is not None:
            fail("the dialog ended (status %d) while waiting for %s" % (program.returncode, what),
                 program)
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    fail("waited %d s in vain for %s" % (seconds, what), program)


def dialog_window():
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(a)
        if app is None:
            continue
        for w in range(app.get_child_count()):
            window = app.get_child_at_index(w)
            if window is not None and window.get_name() == face["title"]:
                return window
    return None


def focused(node):
    """The innermost focused object: a group holding the focused button is focused too."""
    if node is None:
        return None
    for i in range(node.get_child_count()):
        found = focused(node.get_child_at_index(i))
        if found is not None:
            return found
    if node.get_state_set().contains(Atspi.StateType.FOCUSED):
        return node
    return None


def name_of(node):
    """A combo box is read by its value, and tells its row and column in its description."""
    if node.get_role() == Atspi.Role.COMBO_BOX:
        return node.get_description()
    return node.get_name()


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "20", "--", text], check=True)


class Dialog:
    def __init__(self):
        self.program = subprocess.Popen([driver], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        self.window = wait_for(dialog_window, "settings window", self.program)
        wait_for(lambda: focused(self.window), "focused control", self.program)
        # No window manager gives the new window the keyboard: it is given here, as one would.
        subprocess.run(["xdotool", "search", "--sync", "--name", face["title"], "windowfocus",
                        "--sync"], check=True, timeout=10)

    def focus_name(self):
        node = focused(self.window)
        return name_of(node) if node is not None else None

    def tab_to(self, name):
        """Presses Tab until the control named `name` has the focus."""
        for _ in range(80):
            if self.focus_name() == name:
                return
            before = self.focus_name()
            key("Tab")
            wait_for(lambda: self.focus_name() != before or None,
                     "focus after Tab from %r" % before, self.program, 5)
        fail("Tab never reached " + name, self.program)

    def tab_ring(self):
        first = self.focus_name()
        ring = [first]
        for _ in range(80):
            before = self.focus_name()
            key("Tab")
            name = wait_for(lambda: self.focus_name() != before and self.focus_name(),
                            "focus after Tab from %r, after %r" % (before, ring), self.program,
                            5)
            if name == first:
                return ring
            ring.append(name)
        fail("Tab goes round more than 80 controls", self.program)

    def ended(self):
        try:
            return self.program.wait(10)
        except subprocess.TimeoutExpired:
            fail("the dialog did not close", self.program)


def check_tab_order(ring):
    expected = []
    for prayer in face["prayers"]:
        expected += [column + ": " + prayer for column in face["columns"]]
        expected.append(face["try"] + ": " + prayer)
    expected += face["foot"]
    at = 0
    for name in ring:
        if at < len(expected) and name == expected[at]:
            at += 1
    if at != len(expected):
        fail("Tab does not reach %r in order; it goes %r" % (expected[at], ring))
    for name in ring:
        if not name:
            fail("a control without a name in the Tab order: %r" % ring)


deadline = time.monotonic() + 10
while streams() is None:
    if server.poll() is not None or time.monotonic() > deadline:
        fail("the sound server did not start" +
             (": " + server.stderr.read() if server.poll() is not None else " within 10 s"))
    time.sleep(0.05)

# A file from before, opened and saved as it is: it means what it meant.
with open(control, "w") as file:
    file.write(OLD_FILE)
before = printed()
dialog = Dialog()
if os.environ.get("SCREENSHOT"):
    subprocess.run([probe, "save", os.environ["SCREENSHOT"]], check=True)
check_tab_order(dialog.tab_ring())
dialog.tab_to("حفظ")
key("space")
if dialog.ended() != 0:
    fail("saving the file from before did not store")
if printed() != before:
    fail("the file from before changed its meaning:\n%s\nbecame\n%s" % (before, printed()))

# Each time's own settings, typed in.
dialog = Dialog()
dialog.tab_to("قبله بدقائق: الفجر")
key("ctrl+a")
typed("25")
dialog.tab_to("تعديل بالدقائق: العصر")
key("ctrl+a")
typed("-7")
dialog.tab_to("التذكير: الإشراق")
key("space")
dialog.tab_to("الصوت: المغرب")
key("Down")  # from the chime to the adhan
# The try button plays the row's sound (the chime, as the file from before says) on the sound
# server, and stops it on a second press. The adhan is chosen but no file is: the chime too.
for prayer in ["الظهر", "المغرب"]:
    dialog.tab_to("تجربة: " + prayer)
    key("space")
    wait_for(lambda: dialog.focus_name() == "إيقاف: " + prayer, "the stop button", dialog.program,
             5)
    wait_for(streams, "a stream on the sound server", dialog.program, 5)
    key("space")
    wait_for(lambda: dialog.focus_name() == "تجربة: " + prayer, "the try button again",
             dialog.program, 5)
    wait_for(lambda: streams() == "", "the stream's end", dialog.program, 5)
dialog.tab_to("حفظ")
key("space")
if dialog.ended() != 0:
    fail("saving the changes did not store")
with open(control) as file:
    stored = file.read()
for line in ["FajrMinutesBefore=25", "AsrAdjust=-7", "SunriseRemind=1", "MaghribSound=2",
             "DhuhrMinutesBefore=10", "DhuhrSound=1", "COUNTRY=2"]:
    if "\n" + line + "\n" not in stored:
        fail("the file lacks %s:\n%s" % (line, stored))

# Escape stores nothing, whatever was changed.
dialog = Dialog()
dialog.tab_to("قبله بدقائق: العشاء")
key("ctrl+a")
typed("90")
key("Escape")
if dialog.ended() != 1:
    fail("Escape stored")
with open(control) as file:
    if file.read() != stored:
        fail("Escape changed the file")
# In English: the same controls in the same order, their names English, and not an Arabic
# letter among them.
face = FACES["en"]
env["LANGUAGE"] = "en"
dialog = Dialog()
ring = dialog.tab_ring()
check_tab_order(ring)
if any("\u0600" <= letter <= "\u06ff" for name in ring for letter in name):
    fail("Arabic shows in the English dialog: %r" % ring, dialog.program)
key("Escape")
if dialog.ended() != 1:
    fail("Escape stored in English")
print("settings_dialog_under_x: passed")
