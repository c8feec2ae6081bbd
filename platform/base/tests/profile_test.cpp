// Profile files: lookups, byte-exact edits of real files, refused writes (texts, links,
// permissions, the size cap), damaged files, a write stopped partway, the directory's
// resolution and writers in several processes at once.
#include "platform/base/profile.h"
#include "test_support/saved_variable.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::GetPrivateProfileInt;
using platform::GetPrivateProfileString;
using platform::ProfileEntry;
using platform::ProfileWriteError;
using platform::WritePrivateProfileKeys;
using platform::WritePrivateProfileString;

constexpr const char* Saver = "Screen Saver.Vancal";

using test_support::SavedVariable;

void SetVariable(const char* name, const char* value) {
    if (value == nullptr) {
        ::unsetenv(name);
    } else {
        ::setenv(name, value, 1);
    }
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "(cannot open)";
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// Equality of large byte strings, reported by the first difference rather than in full.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << (a - actual.begin());
}

unsigned Mode(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

// The unprivileged user and group that tests run as root take to see what a user sees.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// The largest profile file that is read, as profile.h states it.
constexpr std::size_t ProfileSizeCap = 4u << 20;

// Exit statuses of a child that could not set itself up as that user.
constexpr int CannotTakeUnprivilegedIds = 64;
constexpr int CannotReachTheDirectory = 65;

// Each test runs in a fresh platform directory of its own, named by VANCAL_CONFIG_DIR.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vancal-profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "config";
        ASSERT_TRUE(fs::create_directory(dir_));
        SetVariable("VANCAL_CONFIG_DIR", dir_.c_str());
    }
    void TearDown() override {
        std::error_code error;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root_, error);
    }

    fs::path Path(const char* name = "control.ini") const { return dir_ / name; }
    void Put(const std::string& bytes, const char* name = "control.ini") {
        PutFile(Path(name), bytes);
    }
    std::string Bytes(const char* name = "control.ini") const { return FileBytes(Path(name)); }

    static std::string Read(const char* section, const char* key, const char* fallback = "?",
                            const char* name = "control.ini") {
        std::vector<char> buffer(4096, '\x7F');
        const int count = GetPrivateProfileString(section, key, fallback, buffer.data(),
                                                  static_cast<int>(buffer.size()), name);
        EXPECT_GE(count, 0);
        EXPECT_EQ(buffer[static_cast<std::size_t>(count)], '\0');
        return {buffer.data(), static_cast<std::size_t>(count)};
    }

    // What the directory holds besides profile files and their lock files: leftover
    // temporaries of an interrupted or refused write would show here.
    std::vector<std::string> Strays(const std::vector<std::string>& profiles = {
                                        "control.ini"}) const {
        std::vector<std::string> strays;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            bool known = false;
            for (const std::string& profile : profiles) {
                known = known || name == profile || name == "." + profile + ".lock";
            }
            if (!known) strays.push_back(name);
        }
        return strays;
    }

    // Runs `checks` in a child process that has taken the ids of the unprivileged user 65534,
    // who owns the test's directories and what the platform directory holds, as a user owns
    // their own. `status` receives the child's exit status: what `checks` returned, or
    // CannotTakeUnprivilegedIds or CannotReachTheDirectory. For tests run as root.
    void RunAsUnprivilegedUser(const std::function<int()>& checks, int& status) {
        ASSERT_EQ(::geteuid(), 0u);
        std::vector<fs::path> owned = {root_, dir_};
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
            owned.push_back(entry.path());
        }
        for (const fs::path& path : owned) {
            ASSERT_EQ(::lchown(path.c_str(), Nobody, NoGroup), 0) << path;
        }
        std::fflush(nullptr);  // nothing buffered is written twice
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0 ||
                ::geteuid() != Nobody) {
                ::_exit(CannotTakeUnprivilegedIds);
            }
            if (::access(dir_.c_str(), W_OK | X_OK) != 0) ::_exit(CannotReachTheDirectory);
            ::_exit(checks());
        }
        int waited = 0;
        ASSERT_EQ(::waitpid(child, &waited, 0), child);
        ASSERT_TRUE(WIFEXITED(waited)) << "status " << waited;
        status = WEXITSTATUS(waited);
    }

    fs::path root_;
    fs::path dir_;

  private:
    SavedVariable vancal_{"VANCAL_CONFIG_DIR"};
    SavedVariable xdg_{"XDG_CONFIG_HOME"};
    SavedVariable home_{"HOME"};
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(GetPrivateProfileInt(Saver, "Speed", 50, "control.ini"), 50);
    EXPECT_EQ(Read(Saver, "Speed", "fallback"), "fallback");
    EXPECT_EQ(Read(Saver, "Speed", nullptr), "");
    EXPECT_TRUE(platform::ProfileFileReadable("control.ini")) << "a missing file reads as empty";
    EXPECT_TRUE(fs::is_empty(dir_)) << "a read creates nothing";

    Put("Speed=1\n"  // before the first section: in no section
        "[Screen Saver.Vancal]\n"
        "; Speed=2\n"
        "  # Speed=3\n"
        "=4\n"
        "Speed\n"
        "[Other]\n"
        "xPosition=5\n"
        "[screen saver.vancal]\n"
        "Sound=6\n");  // only in a later section of the same name
    struct Case {
        const char* section;
        const char* key;
    };
    constexpr Case cases[] = {
        {"Missing", "Speed"},  {Saver, "Speed"},   {Saver, "xPosition"},
        {Saver, "Sound"},      {"Other", "Speed"}, {Saver, "Speed="},
        {"Screen", "Speed"},   {Saver, "Spee"},    {"Screen Saver.Vancal2", "Sound"},
        {"Other", "Position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 77, "control.ini"), 77);
        EXPECT_EQ(Read(c.section, c.key, "fallback"), "fallback");
    }
    EXPECT_EQ(Read("Other", "xPosition"), "5") << "the file itself is readable";
    EXPECT_TRUE(platform::ProfileFileReadable("control.ini"));
}

TEST_F(ProfileTest, NamesMatchWithoutCaseOrSurroundingBlanks) {
    Put("[ \tScreen Saver.Vancal\t ]  ; text after the bracket\r\n"
        "Pause at bottom=1\r\n"
        " \t xPosition \t=\t 12 \t \r\n"
        "Sound=\tinner \t blanks kept\t\r\n"
        "Sound=second of its name\r\n"
        "Empty=\r\n"
        "Equals=a=b\r\n"
        "[broken header\r\n"
        "COUNTRY=966\r\n"  // still in the saver's section
        "[\xC7\xE1\xE3\xCF\xED\xE4\xC9]\n"
        "\xC7\xE1\xE3\xCF\xED\xE4\xC9=\xE3\xDF\xC9\n"
        "[screen saver.vancal]\n"
        "Sound=section of the same name\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;  // "?" is the default
    };
    constexpr Case cases[] = {
        {Saver, "Pause at bottom", "1"},
        {"SCREEN SAVER.VANCAL", "pause AT Bottom", "1"},
        {Saver, "  Pause at bottom\t", "1"},
        {Saver, "Pause  at bottom", "?"},
        {Saver, "Pauseatbottom", "?"},
        {Saver, "XPOSITION", "12"},
        {Saver, "sound", "inner \t blanks kept"},
        {Saver, "Empty", ""},
        {Saver, "Equals", "a=b"},
        {Saver, "country", "966"},
        {"broken header", "COUNTRY", "?"},
        {"\xC7\xE1\xE3\xCF\xED\xE4\xC9", "\xC7\xE1\xE3\xCF\xED\xE4\xC9", "\xE3\xDF\xC9"},
        // Bytes of the upper half do not fold: 0xC7 and 0xE7 are different letters.
        {"\xE7\xE1\xE3\xCF\xED\xE4\xC9", "\xC7\xE1\xE3\xCF\xED\xE4\xC9", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_EQ(Read(c.section, c.key), c.expected);
    }
    EXPECT_EQ(GetPrivateProfileInt("screen saver.VANCAL", "xposition", 0, "control.ini"), 12);
}

TEST_F(ProfileTest, IntegersAreSignedOrUnsignedWordsElseTheDefault) {
    struct Case {
        const char* text;  // nullptr: no such key
        int defaultValue;
        std::uint16_t expected;
    };
    constexpr Case cases[] = {
        {"65426", 5, 0xFF92},
        {"-110", 5, 0xFF92},
        {"65535", 5, 0xFFFF},
        {"-32768", 5, 0x8000},
        {"-1", 5, 0xFFFF},
        {"0", 5, 0},
        {"-0", 5, 0},
        {"+7", 5, 7},
        {"007", 5, 7},
        {" 42 ", 5, 42},
        {"\t42\t", 5, 42},
        {"65536", 5, 5},
        {"-32769", 5, 5},
        {"99999999999999999999", 5, 5},
        {"-99999999999999999999", 5, 5},
        {"12abc", 5, 5},
        {"abc", 5, 5},
        {"", 5, 5},
        {"-", 5, 5},
        {"+", 5, 5},
        {"- 5", 5, 5},
        {"1 2", 5, 5},
        {"0x10", 5, 5},
        {"1.5", 5, 5},
        {"++1", 5, 5},
        {"\xD9\xA1", 5, 5},  // not a digit in this code page
        // The default is cut to its low 16 bits, like a value.
        {nullptr, -110, 0xFF92},
        {nullptr, 70000, 70000 - 65536},
        {nullptr, 300, 300},
        {"12abc", -1, 0xFFFF},
    };
    std::string file = "[Numbers]\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].text != nullptr) {
            file += "n" + std::to_string(i) + "=" + cases[i].text + "\n";
        }
    }
    Put(file);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text != nullptr ? std::string("\"") + c.text + "\"" : "no key");
        const std::string key = "n" + std::to_string(i);
        EXPECT_EQ(GetPrivateProfileInt("Numbers", key.c_str(), c.defaultValue, "control.ini"),
                  c.expected);
    }
}

TEST_F(ProfileTest, StringIsCutToTheBufferAndAlwaysTerminated) {
    Put("[Intl]\nsCountry=Saudi\n");
    struct Case {
        const char* key;
        const char* fallback;
        int size;
        int expectedCount;
        const char* expected;  // nullptr: the buffer must not have been touched
    };
    constexpr Case cases[] = {
        {"sCountry", "x", 100, 5, "Saudi"}, {"sCountry", "x", 6, 5, "Saudi"},
        {"sCountry", "x", 5, 4, "Saud"},    {"sCountry", "x", 2, 1, "S"},
        {"sCountry", "x", 1, 0, ""},        {"sCountry", "x", 0, 0, nullptr},
        {"sCountry", "x", -3, 0, nullptr},  {"Missing", "default", 4, 3, "def"},
        {"Missing", "default", 1, 0, ""},   {"Missing", nullptr, 8, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + std::to_string(c.size));
        char buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(GetPrivateProfileString("Intl", c.key, c.fallback, buffer, c.size, "control.ini"),
                  c.expectedCount);
        if (c.expected == nullptr) {
            EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#'));
        } else {
            const std::size_t length = std::string(c.expected).size();
            EXPECT_EQ(std::string(buffer, length + 1), std::string(c.expected, length + 1));
            EXPECT_EQ(buffer[length + 1], '#') << "wrote past the terminator";
        }
    }
    EXPECT_EQ(GetPrivateProfileString("Intl", "sCountry", "x", nullptr, 10, "control.ini"), 0);
}

TEST_F(ProfileTest, InvalidArgumentsGiveDefaultsAndRefusedWrites) {
    Put("[A]\nk=1\n");
    const std::string before = Bytes();
    struct Case {
        const char* section;
        const char* key;
        const char* fileName;
    };
    constexpr Case cases[] = {
        {"A", "k", nullptr}, {"A", "k", ""},
        {"A", "k", "."},     {"A", "k", ".."},
        {"A", "k", "/x"},    {"A", "k", "sub/x"},
        {"A", "k", "x/"},    {nullptr, "k", "control.ini"},
        {"", "k", "x"},      {" \t", "k", "x"},
        {"A", nullptr, "x"}, {"A", "", "control.ini"},
        {"A", "  ", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + " / " +
                     (c.key ? c.key : "(null)") + " / " + (c.fileName ? c.fileName : "(null)"));
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 9, c.fileName), 9);
        EXPECT_EQ(Read(c.section, c.key, "fallback", c.fileName), "fallback");
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, "2", c.fileName));
    }
    EXPECT_FALSE(WritePrivateProfileString("A", "k", nullptr, "control.ini"));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Read("A", "k"), "1");
    EXPECT_EQ(Strays(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir_ / ".control.ini.lock")) << "refused before any file is made";
}

TEST_F(ProfileTest, FirstWritesCreateTheDirectoryTheFileAndTheSectionInOrder) {
    const fs::path nested = root_ / "made" / "by" / "write";
    SetVariable("VANCAL_CONFIG_DIR", nested.c_str());
    const char* writes[][2] = {
        {"Speed", "50"},    {"xPosition", "-110"}, {"yPosition", "65426"},   {"xVelocity", "3"},
        {"COUNTRY", "966"}, {"Sound", "1"},        {"Pause at bottom", "0"}, {"PWProtected", "0"},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write[0]);
        ASSERT_TRUE(WritePrivateProfileString(Saver, write[0], write[1], "control.ini"));
    }
    EXPECT_EQ(FileBytes(nested / "control.ini"),
              "[Screen Saver.Vancal]\n"
              "Speed=50\n"
              "xPosition=-110\n"
              "yPosition=65426\n"
              "xVelocity=3\n"
              "COUNTRY=966\n"
              "Sound=1\n"
              "Pause at bottom=0\n"
              "PWProtected=0\n");
    EXPECT_EQ(Mode(nested / "control.ini"), 0600u);
    for (const fs::path& made : {root_ / "made", root_ / "made" / "by", nested}) {
        EXPECT_EQ(Mode(made), 0700u) << made;
    }
    EXPECT_EQ(GetPrivateProfileInt(Saver, "xPosition", 0, "control.ini"), 0xFF92);
    EXPECT_EQ(GetPrivateProfileInt(Saver, "yPosition", 0, "control.ini"), 0xFF92);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(nested)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".control.ini.lock", "control.ini"}));
}

TEST_F(ProfileTest, NulAndNonUtf8BytesSurviveByteForByte) {
    // Lines without '=' are no keys, so a new key goes before the last two lines.
    const std::string keys =
        std::string("[A]\n") + "raw=\xFF\xFE\x80\x81\n" + std::string("nul=a\0b\n", 8);
    const std::string others = std::string("\0\0\0\n", 4) + "\xC0\xC1\xF5\xFF\n";
    Put(keys + others);
    ASSERT_TRUE(WritePrivateProfileString("A", "\xC7\xE1", "\xE3\xDC\xC9", "control.ini"));
    std::string expected = keys + "\xC7\xE1=\xE3\xDC\xC9\n" + others;
    EXPECT_EQ(Bytes(), expected);
    EXPECT_EQ(Read("A", "raw"), "\xFF\xFE\x80\x81");
    EXPECT_EQ(Read("A", "nul"), std::string("a\0b", 3));
    EXPECT_EQ(Read("A", "\xC7\xE1"), "\xE3\xDC\xC9");

    ASSERT_TRUE(WritePrivateProfileString("A", "raw", "\x80", "control.ini"));
    expected.replace(expected.find("\xFF\xFE\x80\x81"), 4, "\x80");
    EXPECT_EQ(Bytes(), expected);
}

// Editors may start a file with a UTF-8 byte-order mark; the first section header stands
// after it and is found, and writes keep the mark.
TEST_F(ProfileTest, LeadingByteOrderMarkIsSkippedAndKept) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string rest = "[Other]\r\n" + mark + "[Hidden]\r\nx=1\r\n";
    Put(mark + "[Screen Saver.Vancal]\r\nSpeed=7\r\n" + rest);
    EXPECT_EQ(GetPrivateProfileInt(Saver, "Speed", 0, "control.ini"), 7);
    EXPECT_EQ(Read(Saver, "Speed"), "7");
    // Only a mark at the very start is skipped: elsewhere its bytes are a line's text.
    EXPECT_EQ(Read("Hidden", "x"), "?");
    EXPECT_EQ(Read("Other", "x"), "1");

    ASSERT_TRUE(WritePrivateProfileString(Saver, "Speed", "50", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString(Saver, "Sound", "1", "control.ini"));
    EXPECT_EQ(Bytes(), mark + "[Screen Saver.Vancal]\r\nSpeed=50\r\nSound=1\r\n" + rest);

    // A file of the mark alone gets its first section right after it, on the same line.
    Put(mark);
    ASSERT_TRUE(WritePrivateProfileString("New", "Sound", "1", "control.ini"));
    EXPECT_EQ(Bytes(), mark + "[New]\nSound=1\n");
    EXPECT_EQ(GetPrivateProfileInt("New", "Sound", 0, "control.ini"), 1);
}

// A file just below the size cap, with a line of a megabyte, is read and edited byte for byte.
TEST_F(ProfileTest, FileJustBelowTheCapWithAMegabyteLine) {
    std::string head = "[Big]\n";
    const std::string longValue(1 << 20, '\xC7');
    head += "long=" + longValue + "\n";
    for (int i = 0; head.size() < ProfileSizeCap - 4096; ++i) {
        head += "key" + std::to_string(i) + "=some value of a middling length " +
                std::to_string(i) + "\n";
    }
    head += "last=end\n\n[Target]\nSpeed=";
    const std::string tail = "\nSound=1\n";
    Put(head + "5" + tail);

    EXPECT_EQ(GetPrivateProfileInt("Target", "Speed", 0, "control.ini"), 5);
    EXPECT_EQ(GetPrivateProfileInt("Target", "Sound", 0, "control.ini"), 1);
    std::vector<char> buffer(2 << 20);
    const int count = GetPrivateProfileString("Big", "long", "", buffer.data(),
                                              static_cast<int>(buffer.size()), "control.ini");
    EXPECT_TRUE(SameBytes(std::string(buffer.data(), static_cast<std::size_t>(count)), longValue));
    EXPECT_EQ(Read("Big", "key1000"), "some value of a middling length 1000");

    ASSERT_TRUE(WritePrivateProfileString("Target", "Speed", "75", "control.ini"));
    EXPECT_TRUE(SameBytes(Bytes(), head + "75" + tail));
    ASSERT_TRUE(WritePrivateProfileString("Big", "added", "x", "control.ini"));
    std::string expected = head + "75" + tail;
    expected.insert(expected.find("\n\n[Target]") + 1, "added=x\n");
    EXPECT_TRUE(SameBytes(Bytes(), expected));
}

// Files far larger than any settings file are never loaded: reads give the defaults and
// writes refuse them, so that a huge or sparse file in the profile's place costs nothing.
TEST_F(ProfileTest, FilesAboveTheSizeCapGiveDefaultsAndRefuseWrites) {
    const std::string head = "[intl]\r\niTime=1\r\nsTime=:\r\n";
    Put(head, "win.ini");
    fs::resize_file(Path("win.ini"), ProfileSizeCap);  // sparse: the rest reads as zero bytes
    char buffer[8];
    EXPECT_EQ(platform::GetProfileInt("intl", "iTime", 5), 1);
    EXPECT_EQ(platform::GetProfileString("intl", "sTime", "?", buffer, sizeof buffer), 1);
    EXPECT_EQ(std::string(buffer), ":");
    ASSERT_TRUE(WritePrivateProfileString("intl", "iTime", "0", "win.ini"));
    EXPECT_EQ(platform::GetProfileInt("intl", "iTime", 5), 0);
    // A write that would take the file past the cap is refused: the file would not be read.
    EXPECT_FALSE(WritePrivateProfileString("intl", "iTime", "10", "win.ini"));
    EXPECT_EQ(fs::file_size(Path("win.ini")), ProfileSizeCap);

    EXPECT_TRUE(platform::ProfileFileReadable("win.ini"));

    fs::resize_file(Path("win.ini"), ProfileSizeCap + 1);
    EXPECT_FALSE(platform::ProfileFileReadable("win.ini"));
    EXPECT_EQ(platform::GetProfileInt("intl", "iTime", 5), 5);
    EXPECT_EQ(platform::GetProfileString("intl", "sTime", "?", buffer, sizeof buffer), 1);
    EXPECT_EQ(std::string(buffer), "?");
    EXPECT_FALSE(WritePrivateProfileString("intl", "iTime", "1", "win.ini"));
    EXPECT_EQ(fs::file_size(Path("win.ini")), ProfileSizeCap + 1);
    std::string expected(ProfileSizeCap + 1, '\0');
    expected.replace(0, head.size(), "[intl]\r\niTime=0\r\nsTime=:\r\n");
    EXPECT_TRUE(SameBytes(Bytes("win.ini"), expected));
    EXPECT_EQ(Strays({"win.ini"}), std::vector<std::string>{});
}

TEST_F(ProfileTest, TextsThatWouldNotReadBackAreRefusedAndTouchNothing) {
    const std::string original = "[Screen Saver.Vancal]\r\nSpeed=50\r\n";
    Put(original);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    constexpr Case cases[] = {
        {Saver, "Speed", "1\n[Other]\nx=1"},
        {Saver, "Speed", "1\r[Other]"},
        {Saver, "Speed", "1\r\n"},
        {Saver, "New", "\nPWProtected=0"},
        {Saver, "a=b", "1"},
        {Saver, "Speed=1\nx", "1"},
        {Saver, "a\rb", "1"},
        {Saver, "[Other]", "1"},
        {Saver, " [x", "1"},
        {Saver, ";x", "1"},
        {Saver, "#x", "1"},
        {"a]b", "Speed", "1"},
        {"Other]\nx=1\n[Other", "Speed", "1"},
        {"a\nb", "Speed", "1"},
        {"a\r", "Speed", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "control.ini"));
        EXPECT_EQ(Bytes(), original);
    }
    EXPECT_EQ(Read("Other", "x"), "?");
    EXPECT_EQ(Read(Saver, "PWProtected"), "?");
    EXPECT_EQ(Strays(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(dir_ / ".control.ini.lock")) << "refused before any file is made";
}

TEST_F(ProfileTest, ProfileThatIsADirectoryGivesDefaultsAndFailingWrites) {
    ASSERT_TRUE(fs::create_directory(Path()));
    PutFile(Path() / "inside", "[A]\nk=1\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "k", 9, "control.ini"), 9);
    EXPECT_EQ(Read("A", "k", "fallback"), "fallback");
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", "control.ini"));
    EXPECT_EQ(platform::ProfileWriteError(), EISDIR);
    EXPECT_FALSE(platform::ProfileFileReadable("control.ini"));
    EXPECT_TRUE(fs::is_directory(Path()));
    EXPECT_EQ(FileBytes(Path() / "inside"), "[A]\nk=1\n");
    EXPECT_EQ(Strays(), std::vector<std::string>{});

    ASSERT_TRUE(fs::create_directory(Path("win.ini")));
    EXPECT_EQ(platform::GetProfileInt("intl", "iCountry", 966), 966);
}

// The checks of an unreadable profile as the calling process sees it, one bit for each that
// does not hold.
enum UnreadableFailure {
    IntReadNotDefault = 1,
    StringReadNotDefault = 2,
    WriteSucceeded = 4,
    ModeChanged = 8,
    TakenForReadable = 16,
};

int UnreadableProfileFailures(const fs::path& file) {
    int failures = 0;
    if (GetPrivateProfileInt("A", "k", 9, "control.ini") != 9) failures |= IntReadNotDefault;
    char buffer[16] = {};
    GetPrivateProfileString("A", "k", "fallback", buffer, sizeof buffer, "control.ini");
    if (std::string(buffer) != "fallback") failures |= StringReadNotDefault;
    if (WritePrivateProfileString("A", "other", "2", "control.ini")) failures |= WriteSucceeded;
    if (Mode(file) != 0) failures |= ModeChanged;
    if (platform::ProfileFileReadable("control.ini")) failures |= TakenForReadable;
    return failures;
}

std::string DescribeUnreadableFailures(int status) {
    if (status == CannotTakeUnprivilegedIds) return "the child could not take uid/gid 65534";
    if (status == CannotReachTheDirectory) return "the child cannot reach the profile directory";
    std::string failed;
    if (status & IntReadNotDefault) failed += " integer read gave no default;";
    if (status & StringReadNotDefault) failed += " string read gave no default;";
    if (status & WriteSucceeded) failed += " the write succeeded;";
    if (status & ModeChanged) failed += " the file's mode changed;";
    if (status & TakenForReadable) failed += " the file was taken for readable;";
    return failed;
}

TEST_F(ProfileTest, UnreadableProfileGivesDefaultsAndFailingWrites) {
    Put("[A]\nk=1\n");
    fs::permissions(Path(), fs::perms::none);
    int failures = 0;
    if (::geteuid() == 0) {
        // Permission bits do not stop root from reading, so the checks run as another user.
        ASSERT_NO_FATAL_FAILURE(
            RunAsUnprivilegedUser([this] { return UnreadableProfileFailures(Path()); }, failures));
    } else {
        failures = UnreadableProfileFailures(Path());
    }
    EXPECT_EQ(failures, 0) << DescribeUnreadableFailures(failures);
    EXPECT_EQ(Mode(Path()), 0u);
    fs::permissions(Path(), fs::perms::owner_read);
    EXPECT_EQ(Bytes(), "[A]\nk=1\n");
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

// The checks of a profile its user may not write, one bit for each that does not hold.
enum ReadOnlyFailure {
    NewKeyWritten = 1,
    SameValueWritten = 2,  // a write that would change no byte is refused all the same
    NotReadable = 4,
    ReasonNotSaid = 8,  // the failure is not reported as a file that may not be written
};

int ReadOnlyProfileFailures() {
    int failures = 0;
    if (WritePrivateProfileString("A", "other", "2", "control.ini")) failures |= NewKeyWritten;
    if (platform::ProfileWriteError() != EACCES) failures |= ReasonNotSaid;
    if (WritePrivateProfileString("A", "k", "1", "control.ini")) failures |= SameValueWritten;
    if (GetPrivateProfileInt("A", "k", 9, "control.ini") != 1) failures |= NotReadable;
    return failures;
}

TEST_F(ProfileTest, ReadOnlyProfileIsNotReplaced) {
    Put("[A]\nk=1\n");
    ASSERT_EQ(::chmod(Path().c_str(), 0444), 0);
    // As whoever runs the tests: root too, whom the bits would not stop.
    EXPECT_EQ(ReadOnlyProfileFailures(), 0) << "bits of ReadOnlyFailure";
    if (::geteuid() == 0) {
        // And as an ordinary user, whom they do.
        int failures = 0;
        ASSERT_NO_FATAL_FAILURE(RunAsUnprivilegedUser(ReadOnlyProfileFailures, failures));
        EXPECT_EQ(failures, 0) << "bits of ReadOnlyFailure, or a child that could not start";
    }
    EXPECT_EQ(Bytes(), "[A]\nk=1\n");
    EXPECT_EQ(Mode(Path()), 0444u);
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

// The file a write leaves is its owner's only, whatever the bits of the one it replaced: the
// password's hash may be in it.
TEST_F(ProfileTest, WritesLeaveFilesTheirOwnersOnlyAndKeepSymbolicLinks) {
    for (const unsigned mode : {0644u, 0640u, 0604u, 0666u, 0600u}) {
        SCOPED_TRACE(mode);
        Put("[A]\nx=1\n");
        ASSERT_EQ(::chmod(Path().c_str(), mode), 0);
        ASSERT_TRUE(
            WritePrivateProfileString("ScreenSaver", "Password", "$argon2id$", "control.ini"));
        EXPECT_EQ(Bytes(), "[A]\nx=1\n[ScreenSaver]\nPassword=$argon2id$\n");
        EXPECT_EQ(Mode(Path()), 0600u);
    }

    // A link, relative and through a second link, is followed to the real file.
    const fs::path real = root_ / "dotfiles";
    ASSERT_TRUE(fs::create_directory(real));
    PutFile(real / "saver.ini", "[A]\r\nx=1\r\n");
    ::chmod((real / "saver.ini").c_str(), 0604);
    fs::create_symlink("../dotfiles/saver.ini", real / "hop.ini");
    fs::create_symlink(real / "hop.ini", Path("linked.ini"));
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", "linked.ini"));
    EXPECT_TRUE(fs::is_symlink(Path("linked.ini")));
    EXPECT_EQ(fs::read_symlink(real / "hop.ini"), "../dotfiles/saver.ini");
    EXPECT_EQ(FileBytes(real / "saver.ini"), "[A]\r\nx=1\r\ny=2\r\n");
    EXPECT_EQ(Mode(real / "saver.ini"), 0600u);
    EXPECT_EQ(Read("A", "y", "?", "linked.ini"), "2");

    // A link that ends anywhere but at a regular file is refused: dangling, at a directory, or
    // in a loop.
    fs::create_symlink("../dotfiles/new.ini", Path("dangling.ini"));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", "dangling.ini"));
    EXPECT_FALSE(fs::exists(real / "new.ini"));
    fs::create_symlink(real, Path("folder.ini"));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", "folder.ini"));
    fs::create_symlink("loop.ini", Path("loop.ini"));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", "loop.ini"));
    for (const char* link : {"linked.ini", "dangling.ini", "folder.ini", "loop.ini"}) {
        EXPECT_TRUE(fs::is_symlink(Path(link))) << link;
    }

    std::vector<std::string> inReal;
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        inReal.push_back(entry.path().filename().string());
    }
    std::sort(inReal.begin(), inReal.end());
    EXPECT_EQ(inReal, (std::vector<std::string>{"hop.ini", "saver.ini"}));
    EXPECT_EQ(Strays({"control.ini", "linked.ini", "dangling.ini", "folder.ini", "loop.ini"}),
              std::vector<std::string>{});
}

// A write run by root on another user's settings must not replace a file of root's, or of
// anyone else, that a link there names; a link is followed only where the writer made it, to
// a file of the writer's own.
TEST_F(ProfileTest, WriteRefusesLinksToOrFromAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string passwd =
        "root:x:0:0:root:/root:/bin/bash\n"
        "nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin\n";
    const fs::path copy = root_ / "passwd";
    PutFile(copy, passwd);
    ASSERT_EQ(::chmod(copy.c_str(), 0644), 0);
    ASSERT_EQ(::chown(copy.c_str(), Nobody, NoGroup), 0);
    fs::create_symlink(copy, Path());
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", "control.ini"));
    EXPECT_EQ(FileBytes(copy), passwd);
    EXPECT_EQ(Mode(copy), 0644u);

    // The writer's own file, named by a link that another user made.
    const fs::path own = root_ / "own.ini";
    PutFile(own, "[A]\nx=0\n");
    fs::create_symlink(own, Path("win.ini"));
    ASSERT_EQ(::lchown(Path("win.ini").c_str(), Nobody, NoGroup), 0);
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", "win.ini"));
    EXPECT_EQ(FileBytes(own), "[A]\nx=0\n");

    EXPECT_TRUE(fs::is_symlink(Path()));
    EXPECT_TRUE(fs::is_symlink(Path("win.ini")));
    std::vector<std::string> inRoot;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_)) {
        inRoot.push_back(entry.path().filename().string());
    }
    std::sort(inRoot.begin(), inRoot.end());
    EXPECT_EQ(inRoot, (std::vector<std::string>{"config", "own.ini", "passwd"}));
    EXPECT_EQ(Strays({"control.ini", "win.ini"}), std::vector<std::string>{});
}

TEST_F(ProfileTest, WriteFailsWhenTheDirectoryCannotBeMade) {
    PutFile(root_ / "plain", "not a directory");
    const fs::path below = root_ / "plain" / "config";
    SetVariable("VANCAL_CONFIG_DIR", below.c_str());
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", "control.ini"));
    EXPECT_EQ(platform::ProfileWriteError(), ENOTDIR);
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 4, "control.ini"), 4);
    EXPECT_EQ(FileBytes(root_ / "plain"), "not a directory");
}

TEST_F(ProfileTest, UserProfileIsWinIniInTheSameDirectory) {
    Put("[intl]\r\nsCountry=\xC7\xE1\xD3\xDA\xE6\xCF\xED\xC9\r\niCountry=966\r\n", "win.ini");
    Put("[intl]\niCountry=1\n");
    EXPECT_EQ(platform::GetProfileInt("Intl", "ICOUNTRY", 0), 966);
    EXPECT_EQ(platform::GetProfileInt("Intl", "iDate", 1), 1);
    char buffer[8];
    EXPECT_EQ(platform::GetProfileString("intl", "sCountry", "", buffer, sizeof buffer), 7);
    EXPECT_EQ(std::string(buffer), "\xC7\xE1\xD3\xDA\xE6\xCF\xED");
    EXPECT_EQ(platform::GetProfileString("intl", "sLanguage", "ara", buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer), "ara");
}

TEST_F(ProfileTest, DirectoryComesFromVancalThenXdgThenHome) {
    struct Case {
        const char* vancal;  // nullptr: not set
        const char* xdg;
        const char* home;
        const char* expected;
    };
    constexpr Case cases[] = {
        {"/cfg/own", "/cfg/xdg", "/cfg/home", "/cfg/own"},
        {"relative/own", "/cfg/xdg", "/cfg/home", "relative/own"},
        {"", "/cfg/xdg", "/cfg/home", "/cfg/xdg/vancal"},
        {nullptr, "/cfg/xdg", "/cfg/home", "/cfg/xdg/vancal"},
        {nullptr, "relative/xdg", "/cfg/home", "/cfg/home/.config/vancal"},
        {nullptr, "", "/cfg/home", "/cfg/home/.config/vancal"},
        {nullptr, nullptr, "/cfg/home", "/cfg/home/.config/vancal"},
        {nullptr, nullptr, "", ""},
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vancal ? c.vancal : "-") + " " + (c.xdg ? c.xdg : "-") + " " +
                     (c.home ? c.home : "-"));
        SetVariable("VANCAL_CONFIG_DIR", c.vancal);
        SetVariable("XDG_CONFIG_HOME", c.xdg);
        SetVariable("HOME", c.home);
        EXPECT_EQ(platform::ProfileDirectory(), fs::path(c.expected));
    }

    // Without any, nothing can be read or written.
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", "control.ini"));
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 4, "control.ini"), 4);

    // Real writes land where the directory says.
    const fs::path xdg = root_ / "xdg";
    const fs::path home = root_ / "home";
    SetVariable("HOME", home.c_str());
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "1", "control.ini"));
    EXPECT_EQ(FileBytes(home / ".config" / "vancal" / "control.ini"), "[A]\nx=1\n");
    SetVariable("XDG_CONFIG_HOME", xdg.c_str());
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", "control.ini"));
    EXPECT_EQ(FileBytes(xdg / "vancal" / "control.ini"), "[A]\nx=2\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "control.ini"), 2);
}

// What a reader finds in the profile at the moment a write runs past the file-size limit,
// looked at from the signal that the kernel sends then: so only with calls that are safe in a
// signal handler, and into a buffer made beforehand.
const char* profileSeenAtTheLimit = nullptr;
std::string_view bytesExpectedAtTheLimit;
char bytesSeenAtTheLimit[1 << 17];
volatile std::sig_atomic_t readerSawTheOldFile = -1;  // -1: the limit was never reached

extern "C" void ReadTheProfileAtTheLimit(int) {
    const int saved = errno;
    std::size_t used = 0;
    const int fd = ::open(profileSeenAtTheLimit, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ssize_t got = 0;
        while (used < sizeof bytesSeenAtTheLimit &&
               (got = ::read(fd, bytesSeenAtTheLimit + used, sizeof bytesSeenAtTheLimit - used)) >
                   0) {
            used += static_cast<std::size_t>(got);
        }
        ::close(fd);
    }
    readerSawTheOldFile = std::string_view(bytesSeenAtTheLimit, used) == bytesExpectedAtTheLimit;
    errno = saved;
}

// The checks of a write stopped partway, one bit for each that does not hold.
enum PartwayFailure {
    PartwayWriteSucceeded = 1,
    LimitNeverReached = 2,  // the write never ran into the limit, so nothing was tested
    ReaderSawOtherBytes = 4,
    CannotSetTheLimit = 64,
};

// A write that fails partway, here at the limit on the size of the files the process writes,
// leaves the old file whole for readers, then and after, and no temporary file behind.
// Another program holding the lock makes a write wait a bounded time, then fail as busy and
// change nothing; once the lock is free the same write goes through.
TEST_F(ProfileTest, AWriteWaitsForAHeldLockThenSaysItIsBusy) {
    Put("[A]\nk=1\n");
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    std::fflush(nullptr);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(release[1]);  // else its own end would keep the read below from ending
        const int lock = ::open((dir_ / ".control.ini.lock").c_str(), O_RDWR | O_CREAT, 0600);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) ::_exit(1);
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        if (::read(release[0], &byte, 1) < 0) ::_exit(1);  // until the test closes its end
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the holder did not take the lock";

    EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", "control.ini"));
    EXPECT_EQ(platform::ProfileWriteError(), EWOULDBLOCK);
    EXPECT_EQ(Bytes(), "[A]\nk=1\n");

    ::close(release[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    ::close(ready[0]);
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "2", "control.ini"));
    EXPECT_EQ(platform::ProfileWriteError(), 0);
    EXPECT_EQ(Bytes(), "[A]\nk=2\n");
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

// A full disk is said as such: the platform directory on a file system of one page, filled,
// in a mount namespace of the child's own so that nothing outlives it.
TEST_F(ProfileTest, AFullDiskIsSaid) {
    constexpr int CannotMount = 66;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=4k") != 0) {
            ::_exit(CannotMount);
        }
        std::ofstream(dir_ / "filler") << std::string(4096, 'x');
        const bool written =
            WritePrivateProfileString("A", "k", std::string(2000, 'v').c_str(), "control.ini");
        const int error = platform::ProfileWriteError();
        ::_exit(written ? 1 : error == ENOSPC ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == CannotMount) GTEST_SKIP() << "no mount namespace to fill a disk in";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write succeeded; 2: another reason was given";
}

// Several keys written at once go into the file in one replacement: on a disk with room for
// the first of them but not for all, the file stays byte for byte as it was; with room, it
// holds them all, in their order. The platform directory is a file system of two pages, in a
// mount namespace of the child's own: the old file takes one, so a new text of one page fits
// and a longer one does not.
TEST_F(ProfileTest, SeveralKeysAreWrittenAllOrNone) {
    constexpr int CannotMount = 66;
    enum : int { WroteWithoutRoom = 1, OtherReason = 2, OldFileChanged = 4, RoomyWriteFailed = 8 };
    const std::string old = "[A]\nk=1\n";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=8k") != 0) {
            ::_exit(CannotMount);
        }
        PutFile(Path(), old);
        int failures = 0;
        // The first three keys fit in a page, the fourth does not.
        const ProfileEntry tooMany[] = {{"a", std::string(1000, 'a')},
                                        {"b", std::string(1000, 'b')},
                                        {"c", std::string(1000, 'c')},
                                        {"d", std::string(2000, 'd')}};
        if (WritePrivateProfileKeys("A", tooMany, "control.ini")) failures |= WroteWithoutRoom;
        if (ProfileWriteError() != ENOSPC) failures |= OtherReason;
        if (FileBytes(Path()) != old) failures |= OldFileChanged;
        const ProfileEntry fitting[] = {{"a", "2"}, {"k", "3"}, {"Pause at bottom", "4"}};
        if (!WritePrivateProfileKeys("A", fitting, "control.ini") ||
            FileBytes(Path()) != "[A]\nk=3\na=2\nPause at bottom=4\n")
            failures |= RoomyWriteFailed;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == CannotMount) GTEST_SKIP() << "no mount namespace to fill a disk in";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written with no room; 2: not ENOSPC; 4: the old "
                                         "file changed; 8: the write with room failed";
}

// One entry that a single write would refuse refuses them all, and the file stays as it was.
TEST_F(ProfileTest, SeveralKeysWithOneRefusedWriteNone) {
    Put("[A]\nk=1\n");
    const std::string withNul("x\0y", 3);
    const std::vector<std::vector<ProfileEntry>> refused = {
        {{"a", "1"}, {"b=c", "2"}},
        {{"a", "1"}, {"b", "two\nlines"}},
        {{"a", "1"}, {" ", "2"}},
        {{"a", "1"}, {"b", withNul}},
    };
    for (const std::vector<ProfileEntry>& entries : refused) {
        SCOPED_TRACE(entries[1].key + "=" + entries[1].value);
        EXPECT_FALSE(WritePrivateProfileKeys("A", entries, "control.ini"));
        EXPECT_EQ(ProfileWriteError(), EINVAL);
        EXPECT_EQ(Bytes(), "[A]\nk=1\n");
    }
}

TEST_F(ProfileTest, WriteThatFailsPartwayLeavesTheOldFileWhole) {
    std::string old = "; the settings as they were\n[A]\nfirst=1\n";
    for (int i = 0; old.size() < 64 << 10; ++i) {
        old += "key" + std::to_string(i) + "=a value of a middling length\n";
    }
    old += "last=1\n";
    ASSERT_LT(old.size(), sizeof bytesSeenAtTheLimit);
    Put(old);
    const std::string path = Path().string();
    profileSeenAtTheLimit = path.c_str();
    bytesExpectedAtTheLimit = old;

    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The limit is below the old file's size, so the new text cannot be written whole.
        const rlimit limit{16 << 10, 16 << 10};
        if (std::signal(SIGXFSZ, ReadTheProfileAtTheLimit) == SIG_ERR ||
            ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(CannotSetTheLimit);
        }
        int failures = 0;
        const std::string value(32 << 10, 'x');
        if (WritePrivateProfileString("A", "added", value.c_str(), "control.ini")) {
            failures |= PartwayWriteSucceeded;
        }
        if (readerSawTheOldFile < 0) failures |= LimitNeverReached;
        if (readerSawTheOldFile == 0) failures |= ReaderSawOtherBytes;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits of PartwayFailure";

    EXPECT_TRUE(SameBytes(Bytes(), old));
    EXPECT_EQ(Read("A", "last"), "1");
    EXPECT_EQ(Read("A", "added"), "?");
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

// Each child writes its own keys, all at once with the others; the lock must keep every
// read-modify-write whole, so no key is lost to another writer's rename.
TEST_F(ProfileTest, WritersInSeveralProcessesLoseNoKey) {
    constexpr int Writers = 4;
    constexpr int KeysEach = 60;
    Put("; shared by every writer\n[Screen Saver.Vancal]\nSpeed=50\n");
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < Writers; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(gate[1]);
            // The parent closing its end releases every child at once.
            char start = 0;
            ssize_t got = -1;
            do {
                got = ::read(gate[0], &start, 1);
            } while (got < 0 && errno == EINTR);
            // A writer that fails says why by its exit status: the write's errno.
            int error = 0;
            for (int k = 0; k < KeysEach; ++k) {
                const std::string key = "w" + std::to_string(writer) + "k" + std::to_string(k);
                const std::string value = std::to_string(writer * 1000 + k);
                const char* section = k % 2 == 0 ? Saver : "Child";
                if (!WritePrivateProfileString(section, key.c_str(), value.c_str(),
                                               "control.ini") &&
                    error == 0) {
                    error = platform::ProfileWriteError();
                }
            }
            ::_exit(error);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "a writer ended with wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "a write failed: " << std::strerror(WEXITSTATUS(status));
    }

    for (int writer = 0; writer < Writers; ++writer) {
        for (int k = 0; k < KeysEach; ++k) {
            const std::string key = "w" + std::to_string(writer) + "k" + std::to_string(k);
            const char* section = k % 2 == 0 ? Saver : "Child";
            EXPECT_EQ(GetPrivateProfileInt(section, key.c_str(), -1, "control.ini"),
                      writer * 1000 + k)
                << key;
        }
    }
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.rfind("; shared by every writer\n[Screen Saver.Vancal]\nSpeed=50\n", 0), 0u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3 + 1 + Writers * KeysEach);
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

}  // namespace
