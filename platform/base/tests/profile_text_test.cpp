// The text of a profile file: setting a key keeps every other byte, and reads back.
#include "platform/base/profile_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using platform::detail::EditedText;
using platform::detail::FindValue;

// Matches the section header spelled out in the sample text below, while the first case asks for
// it in another letter case to show that lookup ignores case.
constexpr const char* Saver = "Screen Saver.Vancal";

// Each case compares whole texts, so a lost blank, a changed line end or a moved comment fails it
// as surely as a wrong value. The table goes through three outcomes in turn: a value replaced in
// place, a key added to an existing section, and a section added at the end.
TEST(ProfileText, SettingAKeyKeepsEveryOtherByte) {
    struct Case {
        const char* name;
        // A std::string because many cases join it from the shared pieces below; the names and the
        // value are plain literals.
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        // The complete expected text, not just the changed line. It is also the input of the last
        // two checks in the loop.
        std::string after;
    };
    // A file written by hand, around the first Speed of the saver's section.
    const std::string head =
        "; written by hand\r\n"
        "odd line without an equals sign\n"
        "Speed=1\n"
        "[broken header\n"
        "\n"
        "[Screen Saver.Vancal]\r\n"
        "# Speed=2\r\n"
        "\tSpeed \t= \t";
    // Starts right where the value ends, so head + "50" + tail gives a Speed line with blanks on
    // both sides of 50. What follows must come through unchanged: a second Speed in the same
    // section, bytes that are not valid UTF-8, a line of blanks only, and a last line with no line
    // end.
    const std::string tail =
        " \t\r\n"
        "Speed=99\r\n"
        "xPosition=\xC7\xE1\n"
        "   \n"
        "[Other]\n"
        "Speed=3";
    // The UTF-8 byte order mark. A header right behind it must still be recognised, and in a text
    // holding nothing else the new section goes after it with no line break between.
    const std::string mark = "\xEF\xBB\xBF";
    // clang-format off
    const Case cases[] = {
        // An existing value is replaced in place, blanks and line ends around it kept.
        {"longer", head + "50" + tail, "screen saver.VANCAL", "SPEED", "a longer value = with sign",
         head + "a longer value = with sign" + tail},
        {"shorter", head + "50" + tail, Saver, "Speed", "7", head + "7" + tail},
        {"emptied", head + "50" + tail, Saver, "Speed", "", head + tail},
        {"was empty", "[A]\r\nSound =  \r\n[B]\r\n", "A", "Sound", "1",
         "[A]\r\nSound =  1\r\n[B]\r\n"},
        {"last line", "[A]\nx=1\nSound=0", "A", "Sound", "1", "[A]\nx=1\nSound=1"},
        {"last line CR", "[A]\nSound=0\r", "A", "Sound", "1", "[A]\nSound=1\r"},
        {"blanks around the names", "[ \tA\t ]  ; note\n  z \t=\t1\n", "A", "z", "3",
         "[ \tA\t ]  ; note\n  z \t=\t3\n"},
        {"names of another case", "[a]\nZ=1\n", "A", "z", "3", "[a]\nZ=3\n"},
        {"first of duplicate sections", "[A]\nx=1\n[a]\nx=2\n", "A", "x", "5",
         "[A]\nx=5\n[a]\nx=2\n"},
        {"after the mark", mark + "[A]\r\nx=1\r\n", "A", "x", "2", mark + "[A]\r\nx=2\r\n"},

        // A new key goes after the last key of its section.
        {"before trailing blank lines", "[A]\nx=1\n\n\n[B]\ny=2\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n\n\n[B]\ny=2\n"},
        {"CRLF file, before a comment", "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n; note\r\n\r\n[B]\r\n"},
        {"not after commented keys", "[A]\n; z=1\n# z=2\n", "A", "z", "3",
         "[A]\nz=3\n; z=1\n# z=2\n"},
        {"section without keys", "[A]\n\n[B]\nq=1\n", "A", "z", "3", "[A]\nz=3\n\n[B]\nq=1\n"},
        {"header is the last line", "x=0\n[a]", "A", "z", "3", "x=0\n[a]\nz=3\n"},
        {"key is the last line", "[A]\r\nx=1", "A", "z", "3", "[A]\r\nx=1\r\nz=3\r\n"},
        {"style of the first line", "[A]\nx=1\r\n[B]\r\n", "A", "z", "3",
         "[A]\nx=1\r\nz=3\n[B]\r\n"},
        {"first of two sections", "[A]\nx=1\n[B]\n[a]\nz=0\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n[B]\n[a]\nz=0\n"},
        {"not after an ordinary line", "[A]\nx=1\n[broken\nplain\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n[broken\nplain\n"},
        {"key of a later section", "[A]\nx=1\n[a]\ny=2\n", "A", "y", "3",
         "[A]\nx=1\ny=3\n[a]\ny=2\n"},
        {"in a section after the mark", mark + "[A]\r\nx=1\r\n[B]\r\n", "A", "z", "3",
         mark + "[A]\r\nx=1\r\nz=3\r\n[B]\r\n"},

        // A new section goes at the end.
        {"no final newline", "; top\n[A]\nx=1", "New", "Sound", "1",
         "; top\n[A]\nx=1\n[New]\nSound=1\n"},
        {"CRLF, no final newline", "[A]\r\nx=1", "New", "Sound", "1",
         "[A]\r\nx=1\r\n[New]\r\nSound=1\r\n"},
        {"CRLF cut after its CR", "[A]\r\nx=1\r", "New", "Sound", "1",
         "[A]\r\nx=1\r\n[New]\r\nSound=1\r\n"},
        {"final newline and blank line", "[A]\nx=1\n\n", "New", "Sound", "1",
         "[A]\nx=1\n\n[New]\nSound=1\n"},
        {"empty text", "", "New", "Sound", "1", "[New]\nSound=1\n"},
        {"only keys outside sections", "Sound=0\n", "New", "Sound", "1",
         "Sound=0\n[New]\nSound=1\n"},
        {"unclosed header of that name", "[New\nSound=0\n", "New", "Sound", "1",
         "[New\nSound=0\n[New]\nSound=1\n"},
        {"the mark alone", mark, "New", "Sound", "1", mark + "[New]\nSound=1\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Names the failing case in the output. The EXPECT checks don't stop the loop, so one
        // failure leaves the later cases running.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditedText(c.before, c.section, c.key, c.value), c.after);
        // Reads from the expected text, so a fault in reading shows up apart from one in writing.
        // In the "emptied" case the result must be a present but empty value, not nullopt. In "key
        // of a later section" it must be 3 from the first [A], not 2 from the later [a].
        EXPECT_EQ(FindValue(c.after, c.section, c.key), std::optional<std::string_view>(c.value));
        // Setting a key to the value it holds changes nothing, so a write can leave it alone.
        EXPECT_EQ(EditedText(c.after, c.section, c.key, c.value), c.after);
    }
}

}  // namespace
