#!/usr/bin/python3
"""Reads the PDF of vancal-facts --month ... --pdf FILE as other programs read it.

    month_pdf_check.py VANCAL_FACTS

Runs the command with no display named and checks the file: one A4 page (pdfinfo); its text
(pdftotext) holds the title, the column headings, one row a day, and the known times of a
known day for a city and for a place; the page drawn by pdftoppm has ink in the title and in
the table and nothing in its margins. Then the names it refuses (a link, a folder) and the
one it cannot write (a missing folder), each with its status and a word, leaving no file
behind; and a file it replaces. Exit status 1, after a line per fault.
"""
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

faults = []


def fault(text):
    faults.append(text)
    sys.stderr.write(f"month_pdf_check: {text}\n")


# The marks of direction that pdftotext puts around runs, which a reader does not see.
DIRECTION_MARKS = dict.fromkeys(map(ord, "\u200e\u200f\u202a\u202b\u202c\u202d\u202e"))


def page_text(pdf):
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True,
                          capture_output=True, text=True).stdout
    # The shaped letters come out in their presentation forms; a reader's copy is the letters.
    return unicodedata.normalize("NFKC", text).translate(DIRECTION_MARKS)


TIME = re.compile(r"\b\d\d:\d\d\b")


def day_rows(text):
    return [line for line in text.splitlines() if len(TIME.findall(line)) == 6]


def holds(text, words):
    """Whether the text holds the words; a blank between a figure and a word may go missing,
    as pdftotext orders the runs of a right-to-left line."""
    return re.search(r"\s*".join(map(re.escape, words.split(" "))), text) is not None


def times_of_day(text, day):
    """The six times of the month's day, 1 the first, in no order."""
    rows = day_rows(text)
    return sorted(TIME.findall(rows[day - 1])) if day <= len(rows) else None


def run(facts, environment, *arguments):
    return subprocess.run([facts, *arguments], env=environment, capture_output=True, text=True)


def read_pgm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = data.split(maxsplit=4)
    assert fields[0] == b"P5", fields[0]
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4][: width * height]
    return width, height, pixels


def ink_in(width, pixels, left, top, right, bottom):
    return sum(1 for y in range(top, bottom) for x in range(left, right)
               if pixels[y * width + x] < 128)


def check_picture(pdf, scratch):
    subprocess.run(["pdftoppm", "-gray", "-r", "40", "-singlefile", pdf,
                    os.path.join(scratch, "page")], check=True)
    width, height, pixels = read_pgm(os.path.join(scratch, "page.pgm"))
    if abs(height / width - 297 / 210) > 0.01:
        fault(f"the page is {width}x{height} pixels, not A4 portrait")
    title = ink_in(width, pixels, 0, 0, width, height // 10)
    table = ink_in(width, pixels, width // 10, height // 5, width * 9 // 10, height * 9 // 10)
    margin = ink_in(width, pixels, 0, 0, width // 25, height)
    if title == 0:
        fault("the title band of the picture has no ink")
    if table < 3 * title:
        fault(f"the table has little ink ({table} dark pixels beside the title's {title})")
    if margin != 0:
        fault(f"the left margin has {margin} dark pixels")


def main():
    facts = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        environment["VANCAL_CONFIG_DIR"] = os.path.join(scratch, "settings")
        # The page's own face, Arabic, whatever language the machine speaks.
        environment["LANGUAGE"] = "ar"
        os.mkdir(environment["VANCAL_CONFIG_DIR"])
        pdf = os.path.join(scratch, "riyadh.pdf")

        # Riyadh, January 1995, the card's own times of 1 January, a day the table calls
        # 30 Rajab 1415; Isha of 1 Ramadan, the 31st, two hours after Maghrib.
        result = run(facts, environment, "--city", "2", "--month", "1995-01", "--pdf", pdf)
        if result.returncode != 0 or result.stdout or result.stderr:
            fault(f"Riyadh's month: status {result.returncode}, said {result.stdout!r} "
                  f"{result.stderr!r}")
            return 1
        info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True,
                              text=True).stdout
        if not re.search(r"^Pages:\s+1$", info, re.M):
            fault(f"not one page:\n{info}")
        if not re.search(r"^Page size:\s+595(\.\d+)? x 842(\.\d+)? pts", info, re.M):
            fault(f"not an A4 page:\n{info}")
        text = page_text(pdf)
        for words in ["يناير 1995", "رجب – شعبان – رمضان 1415", "الرياض", "الفجر",
                      "الإشراق", "الظهر", "العصر", "المغرب", "العشاء", "الميلادي",
                      "الهجري", "الثلاثاء", "1 رمضان"]:
            if not holds(text, words):
                fault(f"the text lacks {words!r}")
        if len(day_rows(text)) != 31:
            fault(f"{len(day_rows(text))} rows of six times, not 31:\n{text}")
        expected = sorted(["05:12", "06:37", "11:57", "02:56", "05:16", "06:46"])
        first = day_rows(text)[:1]
        if times_of_day(text, 1) != expected or not first or not holds(first[0], "30 رجب"):
            fault(f"1 January reads {first}, not 30 Rajab and {expected}")
        ramadan = times_of_day(text, 31)
        if ramadan is None or "07:38" not in ramadan:
            fault(f"1 Ramadan reads {ramadan}, without Isha at 07:38")
        check_picture(pdf, scratch)

        # For an English user the same page in English, with the same times.
        english = os.path.join(scratch, "english.pdf")
        result = run(facts, dict(environment, LANGUAGE="en"), "--city", "2", "--month",
                     "1995-01", "--pdf", english)
        text = page_text(english) if result.returncode == 0 else ""
        for words in ["January 1995", "Rajab", "Riyadh", "Fajr", "Sunrise", "Isha",
                      "Gregorian", "Tuesday", "30 Rajab"]:
            if not holds(text, words):
                fault(f"the English page lacks {words!r}")
        if re.search("[\u0600-\u06ff]", text):
            fault(f"the English page holds Arabic letters:\n{text}")
        if times_of_day(text, 1) != expected:
            fault(f"1 January in English reads {times_of_day(text, 1)}, not {expected}")

        # A place on its own clock: Cairo in August 2025, in summer time. The Egyptian
        # authority's figures for the 16th: Fajr 04:49, Maghrib 19:35, Isha 20:58.
        cairo = os.path.join(scratch, "cairo.pdf")
        result = run(facts, environment, "--place", "30.0444,31.2357", "--zone",
                     "Africa/Cairo", "--method", "egyptian", "--month", "2025-08",
                     "--pdf", cairo)
        if result.returncode != 0:
            fault(f"Cairo's month: status {result.returncode}, {result.stderr!r}")
        else:
            times = times_of_day(page_text(cairo), 16)
            if times is None or not {"04:49", "19:35", "20:58"} <= set(times):
                fault(f"16 August in Cairo reads {times}")

        # The stored site, as the other commands take it: Dammam.
        with open(os.path.join(environment["VANCAL_CONFIG_DIR"], "control.ini"), "w") as file:
            file.write("[ScreenSaver.VanCal]\r\nCOUNTRY=4\r\n")
        stored = os.path.join(scratch, "stored.pdf")
        result = run(facts, environment, "--stored", "--month", "1996-02", "--pdf", stored)
        if result.returncode != 0 or not holds(page_text(stored), "الدمام"):
            fault(f"--stored: status {result.returncode}, {result.stderr!r}")

        # Names it may not write over, and one it cannot write: a status and a word each,
        # the thing under the name as it was, and no file left beside it.
        target = os.path.join(scratch, "target.txt")
        with open(target, "w") as file:
            file.write("kept")
        link = os.path.join(scratch, "link.pdf")
        os.symlink(target, link)
        folder = os.path.join(scratch, "folder.pdf")
        os.mkdir(folder)
        before = sorted(os.listdir(scratch))
        for name, status, word in [(link, 2, "is a symbolic link"), (folder, 2, "is a folder"),
                                   (os.path.join(scratch, "missing", "month.pdf"), 1,
                                    "cannot write")]:
            result = run(facts, environment, "--city", "2", "--month", "1995-01", "--pdf", name)
            if result.returncode != status or word not in result.stderr \
                    or len(result.stderr.splitlines()) != 1:
                fault(f"{os.path.basename(name)}: status {result.returncode}, said "
                      f"{result.stderr!r}; wanted {status} and {word!r}")
        with open(target) as file:
            if file.read() != "kept":
                fault("the link's target was changed")
        if os.listdir(folder) or sorted(os.listdir(scratch)) != before:
            fault(f"files were left: {sorted(os.listdir(scratch))} beside {before}")

        # A file of the name is replaced whole.
        result = run(facts, environment, "--city", "1", "--month", "2026-12", "--pdf", pdf)
        if result.returncode != 0 or not holds(page_text(pdf), "ديسمبر 2026"):
            fault(f"replacing a file: status {result.returncode}, {result.stderr!r}")
        if sorted(os.listdir(scratch)) != before:
            fault(f"files were left: {sorted(os.listdir(scratch))} beside {before}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
