// The configuration dialog, the about box and the password dialogs, offscreen: what they
// show, what they store, and what a person at the keyboard meets.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "platform/location/geoclue_client.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/cp1256.h"
#include "platform/scrnsave/password_store.h"
#include "platform/scrnsave/scrnsave.h"
#include "platform/ui/objects.h"
#include "prayer/prayer_times.h"
#include "resources/saver/dialogs.h"
#include "saver/configure.h"
#include "saver/place_dialog.h"
#include "saver/program.h"
#include "saver/state.h"
#include "test_support/config_directory.h"
#include "test_support/control_ink.h"
#include "test_support/saved_variable.h"
#include "test_support/scripted_steps.h"

namespace vancal {
namespace {

using namespace platform;

using test_support::ScriptedSteps;

QWidget* WidgetOf(HWND dialog, int id) {
    return detail::Find(GetDlgItem(dialog, id))->widget;
}

// Types letters into a control as a keyboard layout that has them would.
void Type(HWND dialog, int id, const char* letters) {
    for (const QChar letter : QString::fromUtf8(letters)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(WidgetOf(dialog, id), &press);
    }
}

// Whether the password is the stored one.
bool IsStored(const char* password) {
    char hash[PasswordHashSize];
    return detail::ReadStoredPassword(hash) == detail::StoredPassword::Usable &&
           detail::PasswordMatches(hash, password);
}

unsigned ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Answers the next message box that opens with its default button, and keeps its text.
void AnswerNextMessageBox(std::string& text) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        text = detail::ToCp1256(box->text());
        box->defaultButton()->click();
        timer->deleteLater();
    });
    timer->start(10);
}

// Hashes that libsodium's crypto_pwhash_str made, at the cost StorePassword writes: of
// "sesame", and of the empty password, as an earlier version stored it.
constexpr const char* SesameHash =
    "$argon2id$v=19$m=65536,t=2,p=1$8zLpj1d9Fmh91e3PWAYilA$"
    "Pe6FcD8r3mJn2LImgbzAD8uQdOWYU1D21jjeySDTEgs";
constexpr const char* EmptyPasswordHash =
    "$argon2id$v=19$m=65536,t=2,p=1$/+CQwR6x3zf/RnJZcf8edQ$fIe5IzrWK/"
    "15s1rcWZY4aL+0qCDTUkipYk+IZkmS9AY";

class ConfigureTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { instance_ = StartScreenSaverLibrary(Program); }
    void SetUp() override { saver.Reset(); }
    int Run(ResourceId id, DialogProc procedure) {
        return DialogBox(instance_, id, HWND{}, procedure);
    }
    std::string Profile() const {
        std::ifstream file(config_.Path() / "control.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void WriteProfile(const std::string& text) const {
        std::ofstream(config_.Path() / "control.ini") << text;
    }

    static inline HINSTANCE instance_;
    test_support::ConfigDirectory config_;
};

// The dialog opens on the stored protection, any flag but 0 checked, with the five cities in
// the table's order, the third selected and the focus on OK. Each click on the check box flips
// it, and the password button and the setting follow it.
TEST_F(ConfigureTest, OpensOnTheStoredProtectionAndTheCheckBoxDrivesThePasswordButton) {
    struct Case {
        const char* what;
        std::optional<std::string> profile;  // nothing: no file
        unsigned checked;                    // as the dialog opens
    };
    const std::string sesame = "[ScreenSaver]\nPassword=" + std::string(SesameHash) + "\n";
    const std::string nothing = "[ScreenSaver]\nPassword=" + std::string(EmptyPasswordHash) + "\n";
    // Protection with no password, or with the empty one's hash, protects nothing: it shows off.
    const Case cases[] = {
        {"nothing stored", std::nullopt, 0},
        {"a hand-edited flag of 2", "[ScreenSaver.VanCal]\nPWProtected=2\n" + sesame, 1},
        {"protection without a password", "[ScreenSaver.VanCal]\nPWProtected=1\n", 0},
        {"protection with the empty password", "[ScreenSaver.VanCal]\nPWProtected=1\n" + nothing,
         0},
    };
    const auto expectProtection = [](HWND dialog, unsigned checked) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, IdcProtected), checked);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IdcSetPassword)), checked != 0);
    };
    const auto click = [](HWND dialog) {
        QTest::mouseClick(WidgetOf(dialog, IdcProtected), Qt::LeftButton);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(config_.Path() / "control.ini");
        saver.Reset();
        if (c.profile) WriteProfile(*c.profile);
        ScriptedSteps steps(
            {[&](HWND dialog) {
                 auto* list = qobject_cast<QListWidget*>(WidgetOf(dialog, IdcCityList));
                 ASSERT_EQ(list->count(), CityCount + 1);
                 for (int i = 0; i < CityCount; ++i) {
                     EXPECT_EQ(detail::ToCp1256(list->item(i)->text()), CityTable[i].name.view());
                 }
                 EXPECT_EQ(detail::ToCp1256(list->item(CityCount)->text()), OtherPlace.view());
                 EXPECT_EQ(SendDlgItemMessage(dialog, IdcCityList, LB_GETCURSEL, 0, 0), 2);
                 EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IdcConfigureOk));
                 expectProtection(dialog, c.checked);
                 click(dialog);
             },
             [&](HWND dialog) {
                 expectProtection(dialog, 1 - c.checked);
                 EXPECT_EQ(saver.store.settings.PWProtected, 1 - c.checked);
                 click(dialog);
             },
             [&](HWND dialog) {
                 expectProtection(dialog, c.checked);
                 EXPECT_EQ(saver.store.settings.PWProtected, c.checked);
                 SendMessage(dialog, WM_COMMAND, IdcConfigureCancel, 0);
             }});
        EXPECT_EQ(Run(ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG), 0);
    }
}

// OK writes the eight keys in their order: the city and the protection from the dialog, the
// six settings it has no control for as they were read.
TEST_F(ConfigureTest, OkStoresTheEightKeysAndKeepsTheOnesWithoutAControl) {
    WriteProfile("[ScreenSaver.VanCal]\nSpeed=80\nxPosition=65000\nSound=0\n");
    ASSERT_TRUE(detail::StorePassword("sesame"));
    const std::string password = Profile().substr(Profile().find("[ScreenSaver]\n"));
    ScriptedSteps steps({[](HWND dialog) {
                             SendDlgItemMessage(dialog, IdcCityList, LB_SETCURSEL, 4, 0);
                             QTest::mouseClick(WidgetOf(dialog, IdcProtected), Qt::LeftButton);
                         },
                         [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IdcConfigureOk, 0); }});
    EXPECT_EQ(Run(ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG), 1);
    EXPECT_EQ(Profile(),
              "[ScreenSaver.VanCal]\nSpeed=80\nxPosition=65000\nSound=0\nyPosition=0\n"
              "xVelocity=5\nCOUNTRY=4\nPause at bottom=1\nPWProtected=1\n" +
                  password);
    std::filesystem::remove(config_.Path() / "control.ini");
    ScriptedSteps again({[](HWND dialog) { SendMessage(dialog, WM_COMMAND, IdcConfigureOk, 0); }});
    EXPECT_EQ(Run(ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG), 1);
    EXPECT_EQ(Profile(),
              "[ScreenSaver.VanCal]\nSpeed=50\nxPosition=65426\nyPosition=0\nxVelocity=5\n"
              "COUNTRY=2\nSound=1\nPause at bottom=1\nPWProtected=0\n");
}

// Protection with no password set would let anyone end the saver: OK says so and stores
// nothing, and the dialog stays open.
TEST_F(ConfigureTest, ProtectionWithoutAPasswordIsNotStored) {
    std::string said;
    ScriptedSteps steps(
        {[](HWND dialog) { QTest::mouseClick(WidgetOf(dialog, IdcProtected), Qt::LeftButton); },
         [&](HWND dialog) {
             AnswerNextMessageBox(said);
             SendMessage(dialog, WM_COMMAND, IdcConfigureOk, 0);
             EXPECT_TRUE(IsWindow(dialog));
             SendMessage(dialog, WM_COMMAND, IdcConfigureCancel, 0);
         }});
    EXPECT_EQ(Run(ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG), 0);
    EXPECT_FALSE(said.empty());
    EXPECT_FALSE(std::filesystem::exists(config_.Path() / "control.ini"));
}

// Cancel stores nothing; Esc and the frame's close send the cancel command of the system's
// own, which leaves the dialog open; only its two buttons close it.
TEST_F(ConfigureTest, CancelStoresNothingAndOnlyTheButtonsClose) {
    ScriptedSteps steps({[](HWND dialog) {
                             QTest::mouseClick(WidgetOf(dialog, IdcProtected), Qt::LeftButton);
                             QTest::keyClick(WidgetOf(dialog, IdcConfigureOk), Qt::Key_Escape);
                             detail::Find(dialog)->widget->close();
                         },
                         [](HWND dialog) {
                             EXPECT_TRUE(IsWindow(dialog));
                             SendMessage(dialog, WM_COMMAND, IdcConfigureCancel, 0);
                         }});
    EXPECT_EQ(Run(ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG), 0);
    EXPECT_FALSE(std::filesystem::exists(config_.Path() / "control.ini"));
}

// Enter presses the push button that has the focus, else the default one: Tab to cancel,
// then Enter, cancels.
TEST_F(ConfigureTest, EnterPressesTheFocusedButton) {
    ScriptedSteps steps(
        {[](HWND dialog) { QTest::keyClick(WidgetOf(dialog, IdcConfigureOk), Qt::Key_Tab); },
         [](HWND dialog) {
             EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IdcConfigureCancel));
             QTest::keyClick(WidgetOf(dialog, IdcConfigureCancel), Qt::Key_Return);
         }});
    EXPECT_EQ(Run(ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG), 0);
    EXPECT_FALSE(std::filesystem::exists(config_.Path() / "control.ini"));
}

// Its button is a plain push button: Enter, which presses the default one, does nothing.
TEST_F(ConfigureTest, TheAboutBoxClosesOnlyByItsButton) {
    ScriptedSteps steps(
        {[](HWND dialog) {
             EXPECT_FALSE(qobject_cast<QPushButton*>(WidgetOf(dialog, IdcAboutOk))->isDefault());
             PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);  // Esc, the frame's close
             QTest::keyClick(detail::Find(dialog)->widget, Qt::Key_Return);
         },
         [](HWND dialog) {
             EXPECT_TRUE(IsWindow(dialog));
             QTest::mouseClick(WidgetOf(dialog, IdcAboutOk), Qt::LeftButton);
         }});
    EXPECT_EQ(Run(AboutBoxTemplate, DLGVANTOQPROC), 0);
}

constexpr Cp1256Text NoMatch{u8"لايوجد تطابق"};
constexpr Cp1256Text EmptyRefused{u8"لا تقبل كلمة مرور فارغة"};
constexpr Cp1256Text CannotBeRead{u8"تعذرت قراءة كلمة المرور المحفوظة"};
constexpr Cp1256Text NotKept{u8"تعذر حفظ كلمة المرور"};

// The change-password rules: a password of letters the code page cannot hold is refused
// letter by letter with the bell, and then as an empty one; new and repeated must match; a
// wrong old password clears the three fields; success stores a hash that verifies and is not
// the password, in a file only its owner may read; cancel stores nothing.
TEST_F(ConfigureTest, ChangingThePasswordStoresOnlyAHash) {
    WriteProfile("[ScreenSaver.VanCal]\nPWProtected=0\n");
    std::filesystem::permissions(
        config_.Path() / "control.ini",
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
            std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    std::string said;
    auto type = [](HWND dialog, const char* old, const char* fresh, const char* repeated) {
        SetDlgItemText(dialog, IdcOldPassword, old);
        SetDlgItemText(dialog, IdcNewPassword, fresh);
        SetDlgItemText(dialog, IdcRepeatPassword, repeated);
    };
    // No password yet: the old field is greyed.
    ScriptedSteps steps({[&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IdcOldPassword)));
        const int bells = detail::Desktop().bellsRung;
        for (const int id : {IdcNewPassword, IdcRepeatPassword}) {
            Type(dialog, id, "пароль");
            Type(dialog, id, "Größe");  // ö and ß have no byte; G, r and e do
        }
        EXPECT_EQ(detail::Desktop().bellsRung - bells, 16);
        type(dialog, "", "", "");
        Type(dialog, IdcNewPassword, "密码");
        Type(dialog, IdcRepeatPassword, "密码");
        AnswerNextMessageBox(said);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_NE(said.find(EmptyRefused.c_str()), std::string::npos) << said;
        EXPECT_FALSE(PasswordIsSet());

        type(dialog, "", "sesame", "sesam");
        AnswerNextMessageBox(said);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_NE(said.find(NoMatch.c_str()), std::string::npos);
        EXPECT_FALSE(PasswordIsSet());
        type(dialog, "", "sesame", "sesame");
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    }});
    EXPECT_EQ(Run(ChangePasswordTemplate, DLGCHANGEPASSWORD), 1);
    const std::string profile = Profile();
    EXPECT_NE(profile.find("[ScreenSaver]\nPassword=$argon2id$"), std::string::npos) << profile;
    EXPECT_EQ(profile.find("sesame"), std::string::npos);
    EXPECT_EQ(ModeOf(config_.Path() / "control.ini"), 0600u);
    EXPECT_TRUE(IsStored("sesame"));
    EXPECT_FALSE(IsStored("sesam"));
    EXPECT_FALSE(IsStored(""));

    // Now the old one is asked first: a wrong one is said and the three fields are cleared.
    said.clear();
    ScriptedSteps again({[&](HWND dialog) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IdcOldPassword)));
        type(dialog, "wrong", "other", "other");
        AnswerNextMessageBox(said);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        char left[32];
        for (const int id : {IdcOldPassword, IdcNewPassword, IdcRepeatPassword}) {
            EXPECT_EQ(GetDlgItemText(dialog, id, left, sizeof left), 0) << id;
        }
        type(dialog, "sesame", "other", "other");
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);  // cancel stores nothing
    }});
    EXPECT_EQ(Run(ChangePasswordTemplate, DLGCHANGEPASSWORD), 0);
    EXPECT_FALSE(said.empty());
    EXPECT_TRUE(IsStored("sesame"));
    EXPECT_FALSE(IsStored("other"));
}

// A stored password that cannot be read is no wrong old password: the dialog says that it
// cannot be read and how to start afresh, and stores nothing. Without a password to check,
// protection is not set either.
TEST_F(ConfigureTest, AStoredPasswordThatCannotBeReadIsSaidSo) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const auto password = [](const std::string& value) {
        return [value](const std::filesystem::path& file) {
            std::ofstream(file) << "[ScreenSaver]\nPassword=" << value << "\n";
        };
    };
    const Case cases[] = {
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }},
        {"past the size cap",
         [](const auto& file) {
             std::ofstream(file) << "[ScreenSaver]\nPassword=x\n";
             std::filesystem::resize_file(file, (4u << 20) + 1);
         }},
        {"the password as typed", password("sesame")},
        {"an Argon2i hash", password("$argon2i$v=19$m=32768,t=4,p=1$c2FsdHNhbHQ$aGFzaGhhc2g")},
        {"a cut Argon2id hash", password("$argon2id$v=19$m=65536,t=2,p=1$e3H48PIpgccxCz")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(config_.Path() / "control.ini");
        c.make(config_.Path() / "control.ini");
        EXPECT_FALSE(PasswordIsSet());
        std::string said;
        ScriptedSteps steps({[&](HWND dialog) {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IdcOldPassword)));
            SetDlgItemText(dialog, IdcOldPassword, "sesame");
            SetDlgItemText(dialog, IdcNewPassword, "other");
            SetDlgItemText(dialog, IdcRepeatPassword, "other");
            AnswerNextMessageBox(said);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(IsWindow(dialog));
            SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(Run(ChangePasswordTemplate, DLGCHANGEPASSWORD), 0);
        EXPECT_NE(said.find(CannotBeRead.c_str()), std::string::npos) << said;
        EXPECT_NE(said.find("Password"), std::string::npos) << "how to reset it";
        EXPECT_FALSE(IsStored("other"));
    }
}

// A stored hash is usable from the cost StorePassword writes up to four times its memory and
// its passes, read strictly; any other cost would keep the saver checking a typed password for
// minutes, and is no usable hash. A hash of the empty password is no password.
TEST_F(ConfigureTest, AStoredHashIsUsableOnlyWithinTheWrittenCostAndNotOfNothing) {
    using detail::StoredPassword;
    // The salt and hash of a made-up hash, for the costs that are refused before they are used.
    const std::string tail = "$8zLpj1d9Fmh91e3PWAYilA$Pe6FcD8r3mJn2LImgbzAD8uQdOWYU1D21jjeySDTEgs";
    struct Case {
        std::string value;
        StoredPassword kind;
    };
    const Case cases[] = {
        {SesameHash, StoredPassword::Usable},
        // Four times the memory and four times the passes, made by libsodium.
        {"$argon2id$v=19$m=262144,t=8,p=1$x/zAn61p+OyE22/nC1/+0Q$"
         "FcQEdRiXK1xOG7BaPImFTs0qjyIv1S0vsX26VQJHGHw",
         StoredPassword::Usable},
        {EmptyPasswordHash, StoredPassword::OfNothing},
        {"$argon2id$v=19$m=8,t=4294967295,p=1" + tail, StoredPassword::CostOutOfBounds},
        {"$argon2id$v=19$m=4294967295,t=2,p=1" + tail, StoredPassword::CostOutOfBounds},
        {"$argon2id$v=19$m=262145,t=2,p=1" + tail, StoredPassword::CostOutOfBounds},
        {"$argon2id$v=19$m=65536,t=9,p=1" + tail, StoredPassword::CostOutOfBounds},
        {"$argon2id$v=19$m=65536,t=1,p=1" + tail, StoredPassword::CostOutOfBounds},
        {"$argon2id$v=19$m=65535,t=2,p=1" + tail, StoredPassword::CostOutOfBounds},
        {"$argon2id$v=19$m=65536,t=2,p=4" + tail, StoredPassword::CostOutOfBounds},
        // Numbers that are no plain decimals, and heads in another order or version.
        {"$argon2id$v=19$m=65536,t=02,p=1" + tail, StoredPassword::NotAHash},
        {"$argon2id$v=19$m=65536,t=99999999999,p=1" + tail, StoredPassword::NotAHash},
        {"$argon2id$v=19$m=65536,t=+2,p=1" + tail, StoredPassword::NotAHash},
        {"$argon2id$v=19$t=2,m=65536,p=1" + tail, StoredPassword::NotAHash},
        {"$argon2id$v=16$m=65536,t=2,p=1" + tail, StoredPassword::NotAHash},
        {"$argon2id$v=19$m=65536,t=2,p=1", StoredPassword::NotAHash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteProfile("[ScreenSaver]\nPassword=" + c.value + "\n");
        char hash[PasswordHashSize];
        EXPECT_EQ(detail::ReadStoredPassword(hash), c.kind);
        EXPECT_EQ(hash, c.kind == StoredPassword::Usable ? c.value : std::string());
        EXPECT_EQ(PasswordIsSet(), c.kind == StoredPassword::Usable);
        EXPECT_EQ(NoPasswordStored(), c.kind == StoredPassword::OfNothing);
    }
}

// A hash that cannot be written is said, and the dialog stays for another try.
TEST_F(ConfigureTest, APasswordThatCannotBeStoredIsSaid) {
    WriteProfile("[ScreenSaver.VanCal]\nPWProtected=0\n");
    std::filesystem::permissions(config_.Path() / "control.ini",
                                 std::filesystem::perms::owner_read);
    std::string said;
    ScriptedSteps steps({[&](HWND dialog) {
        SetDlgItemText(dialog, IdcNewPassword, "sesame");
        SetDlgItemText(dialog, IdcRepeatPassword, "sesame");
        AnswerNextMessageBox(said);
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindow(dialog));
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(Run(ChangePasswordTemplate, DLGCHANGEPASSWORD), 0);
    EXPECT_NE(said.find(NotKept.c_str()), std::string::npos) << said;
    EXPECT_EQ(Profile(), "[ScreenSaver.VanCal]\nPWProtected=0\n");
}

// OK that cannot store the settings says why, and the dialog stays open with its choices, so
// OK pressed again once the cause has gone stores them: another program holding the lock
// (the write waits a bounded time), a read-only file, a folder in the file's place.
TEST_F(ConfigureTest, OkThatCannotStoreSaysWhyAndKeepsTheChoices) {
    // Blocks the file's store; what it returns lifts the block.
    using Block = std::function<std::function<void()>()>;
    const std::filesystem::path file = config_.Path() / "control.ini";
    struct Case {
        const char* cause;
        Block block;
        Cp1256Text<80> said;
    };
    const Case cases[] = {
        {"another program holds the lock",
         [&] {
             int ready[2], release[2];
             EXPECT_EQ(::pipe(ready), 0);
             EXPECT_EQ(::pipe(release), 0);
             const std::string lock = (config_.Path() / ".control.ini.lock").string();
             std::fflush(nullptr);
             const pid_t holder = ::fork();
             if (holder == 0) {
                 ::close(release[1]);  // else its own end would keep the read below from ending
                 const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
                 char byte = 1;
                 if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], &byte, 1) != 1 ||
                     ::read(release[0], &byte, 1) < 0)
                     ::_exit(1);
                 ::_exit(0);
             }
             ::close(ready[1]);
             ::close(release[0]);
             char byte = 0;
             EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the holder did not take the lock";
             ::close(ready[0]);
             return std::function<void()>([=] {
                 ::close(release[1]);
                 ::waitpid(holder, nullptr, 0);
             });
         },
         u8"ملف الإعدادات مشغول الآن ببرنامج آخر، أعد المحاولة بعد قليل"},
        {"the file is read-only",
         [&] {
             std::ofstream(file) << "[ScreenSaver.VanCal]\n";
             std::filesystem::permissions(file, std::filesystem::perms::owner_read);
             return std::function<void()>([=] {
                 std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                              std::filesystem::perm_options::add);
             });
         },
         u8"تعذر حفظ الإعدادات: ملف الإعدادات للقراءة فقط"},
        {"a folder stands in the file's place",
         [&] {
             std::filesystem::create_directory(file);
             return std::function<void()>([=] { std::filesystem::remove(file); });
         },
         u8"تعذر حفظ الإعدادات: يوجد مجلد في مكان ملف الإعدادات"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        std::filesystem::remove_all(config_.Path());
        std::filesystem::create_directories(config_.Path());
        saver.Reset();
        const std::function<void()> unblock = c.block();
        std::string said;
        ScriptedSteps steps({[&](HWND dialog) {
            SendDlgItemMessage(dialog, IdcCityList, LB_SETCURSEL, 4, 0);
            AnswerNextMessageBox(said);
            SendMessage(dialog, WM_COMMAND, IdcConfigureOk, 0);
            EXPECT_EQ(said, c.said.view());
            EXPECT_TRUE(detail::Find(dialog)->widget->isVisible());
            EXPECT_EQ(SendDlgItemMessage(dialog, IdcCityList, LB_GETCURSEL, 0, 0), 4);
            unblock();
            SendMessage(dialog, WM_COMMAND, IdcConfigureOk, 0);
        }});
        EXPECT_EQ(Run(ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG), 1);
        EXPECT_NE(Profile().find("COUNTRY=4\n"), std::string::npos) << Profile();
    }
}

// Every control's text fits its rectangle in the saver's templates, as the layer sizes them.
// A stored place shows on the sixth line. Choosing a city stores 0 to 4 and keeps the place's
// keys; the place dialog's cancel puts the selection back and stores nothing.
TEST_F(ConfigureTest, TheSixthLineShowsTheStoredPlaceAndACityKeepsIt) {
    const std::string name = reinterpret_cast<const char*>(u8"Łódź");  // not in code page 1256
    const std::string place = "PlaceName=" + name +
                              "\nPlaceLatitude=51.77\nPlaceLongitude=19.47\n"
                              "PlaceZone=Europe/Warsaw\nPlaceMethod=muslim-world-league\n";
    WriteProfile("[ScreenSaver.VanCal]\nCOUNTRY=5\n" + place);
    const auto line = [](HWND dialog) {
        return SendDlgItemMessage(dialog, IdcCityList, LB_GETCURSEL, 0, 0);
    };
    ScriptedSteps steps({[&](HWND dialog) {
                             auto* list = qobject_cast<QListWidget*>(WidgetOf(dialog, IdcCityList));
                             ASSERT_EQ(list->count(), CityCount + 1);
                             EXPECT_EQ(list->item(CityCount)->text(), QString::fromStdString(name));
                             EXPECT_EQ(line(dialog), CityCount);
                             SendDlgItemMessage(dialog, IdcCityList, LB_SETCURSEL, 1, 0);
                             SendMessage(dialog, WM_COMMAND, IdcCityList, 0);
                         },
                         [&](HWND dialog) {
                             // The sixth line clicked, and the place dialog cancelled.
                             SendDlgItemMessage(dialog, IdcCityList, LB_SETCURSEL, CityCount, 0);
                             PostMessage(dialog, WM_COMMAND, IdcCityList,
                                         0);  // its dialog loops on its own
                         },
                         [&](HWND place) {
                             if (!GetDlgItem(place, IdcPlaceSearch)) return false;  // not open yet
                             SendMessage(place, WM_COMMAND, IDCANCEL, 0);
                             return true;
                         },
                         [&](HWND dialog) {
                             EXPECT_EQ(line(dialog), 1);
                             SendMessage(dialog, WM_COMMAND, IdcConfigureOk, 0);
                         }});
    EXPECT_EQ(Run(ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG), 1);
    const std::string stored = Profile();
    EXPECT_NE(stored.find("COUNTRY=1\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find(place), std::string::npos) << stored;
}

// The place dialog keeps nothing of an opening for the next: after a place was chosen, the
// dialog opened straight from its template shows no search, no results and no choice.
TEST_F(ConfigureTest, ThePlaceDialogOpensAfreshEachTime) {
    const std::string name = reinterpret_cast<const char*>(u8"Łódź");
    ScriptedSteps steps(
        {[](HWND place) {
             if (!GetDlgItem(place, IdcPlaceSearch)) return false;  // not open yet
             EXPECT_GT(SendDlgItemMessage(place, IdcPlaceList, LB_GETCOUNT, 0, 0), 0);
             SendMessage(place, WM_COMMAND, IdcPlaceOk, 0);
             return true;
         },
         [](HWND place) {
             char search[64] = "?";
             EXPECT_EQ(GetDlgItemText(place, IdcPlaceSearch, search, sizeof search), 0);
             EXPECT_EQ(SendDlgItemMessage(place, IdcPlaceList, LB_GETCOUNT, 0, 0), 0);
             SendMessage(place, WM_COMMAND, IdcPlaceCancel, 0);
         }});
    const std::optional<PrayerPlace> chosen =
        ChoosePlace(HWND{}, PrayerPlace{name, {51.77, 19.47}, "Europe/Warsaw"});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, name);
    EXPECT_EQ(Run(PlaceDialogTemplate, PLACEDIALOGPROC), 0);
}

// The database holds no heights: the elevation field opens on the stored place's, and what
// it holds when OK is pressed is the chosen place's; a text that is not metres from 0 to
// 9000 is said and keeps the dialog open.
TEST_F(ConfigureTest, ThePlaceDialogTakesTheElevationOfItsField) {
    const std::string name = reinterpret_cast<const char*>(u8"Łódź");
    struct Case {
        const char* typed;  // nullptr: the field as it opens
        double elevation;   // -1: refused
    };
    constexpr Case cases[] = {
        {nullptr, 210}, {"768.5", 768.5}, {"", 0},     {"9000", 9000}, {"0", 0},
        {"-5", -1},     {"9000.5", -1},   {"7e2", -1}, {"12m", -1},    {"1.2.3", -1},
        {".", -1},      {"+5", -1},       {" 5", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "as it opens");
        std::string said;
        ScriptedSteps steps({[&](HWND place) {
            if (!GetDlgItem(place, IdcPlaceSearch)) return false;  // not open yet
            char shown[16] = "?";
            GetDlgItemText(place, IdcElevationField, shown, sizeof shown);
            EXPECT_STREQ(shown, "210");
            if (c.typed) SetDlgItemText(place, IdcElevationField, c.typed);
            SendDlgItemMessage(place, IdcMethodList, CB_SETCURSEL,
                               static_cast<WPARAM>(world::Method::Kemenag), 0);
            if (c.elevation < 0) AnswerNextMessageBox(said);
            SendMessage(place, WM_COMMAND, IdcPlaceOk, 0);
            if (c.elevation < 0) {
                // Still open: the refusal was said, and a good height is then taken.
                EXPECT_NE(said.find(reinterpret_cast<const char*>(u8"9000")), std::string::npos)
                    << said;
                SetDlgItemText(place, IdcElevationField, "1");
                SendMessage(place, WM_COMMAND, IdcPlaceOk, 0);
            }
            return true;
        }});
        const std::optional<PrayerPlace> chosen =
            ChoosePlace(HWND{}, PrayerPlace{name, {51.75, 19.466667, 210}, "Europe/Warsaw"});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->method, world::Method::Kemenag);
        EXPECT_EQ(chosen->position.elevation, c.elevation < 0 ? 1 : c.elevation);
    }
}

// A stand-in for the desktop's location service on a bus of the test's own, named as the
// system bus while the object lives.
class StandInLocationService {
  public:
    StandInLocationService(const char* latitude, const char* longitude) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "vancal-location-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) return;
        folder_ = folder;
        const std::string address = "unix:path=" + folder + "/bus";
        bus_ = Start({"dbus-daemon", "--session", "--nofork", "--address=" + address});
        const std::string log = folder + "/service.log";
        for (int i = 0; i < 1000 && !std::filesystem::exists(folder + "/bus"); ++i)
            ::usleep(10000);
        service_ =
            Start({"/usr/bin/python3", VANCAL_GEOCLUE_STANDIN, address, log, latitude, longitude});
        for (int i = 0; i < 1000 && !Logged("ready"); ++i)
            ::usleep(10000);
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
    }
    ~StandInLocationService() {
        for (const pid_t pid : {service_, bus_}) {
            if (pid <= 0) continue;
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    StandInLocationService(const StandInLocationService&) = delete;
    StandInLocationService& operator=(const StandInLocationService&) = delete;

    bool Logged(const std::string& line) const {
        std::ifstream log(folder_ / "service.log");
        for (std::string read; std::getline(log, read);) {
            if (read == line) return true;
        }
        return false;
    }

  private:
    // The arguments are made before the fork: the child of a program with threads only
    // execs.
    static pid_t Start(std::vector<std::string> words) {
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    test_support::SavedVariable address_{"DBUS_SYSTEM_BUS_ADDRESS"};
    std::filesystem::path folder_;
    pid_t bus_ = -1, service_ = -1;
};

// "Find my place" lists and selects the city nearest where the location service says the
// machine is, with its country's method, and OK takes it.
TEST_F(ConfigureTest, FindMyPlaceTakesTheCityTheLocationServiceNames) {
    const StandInLocationService service("30.0444", "31.2357");
    ASSERT_TRUE(service.Logged("ready"));
    ScriptedSteps steps({[](HWND place) {
        if (!GetDlgItem(place, IdcPlaceSearch)) return false;  // not open yet
        SendMessage(place, WM_COMMAND, IdcPlaceLocate, 0);
        EXPECT_GE(SendDlgItemMessage(place, IdcPlaceList, LB_GETCURSEL, 0, 0), 0);
        SendMessage(place, WM_COMMAND, IdcPlaceOk, 0);
        return true;
    }});
    const std::optional<PrayerPlace> chosen = ChoosePlace(HWND{}, std::nullopt);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, reinterpret_cast<const char*>(u8"القاهرة"));
    EXPECT_EQ(chosen->zone, "Africa/Cairo");
    EXPECT_EQ(chosen->method, world::Method::Egyptian);
    EXPECT_NEAR(chosen->position.latitude, 30.05, 0.1);
    EXPECT_TRUE(service.Logged("set RequestedAccuracyLevel 4"));
    EXPECT_TRUE(service.Logged("Stop"));
}

TEST_F(ConfigureTest, FindMyPlaceWithoutTheServiceSaysSo) {
    const test_support::SavedVariable address("DBUS_SYSTEM_BUS_ADDRESS");
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vancal-test-bus", 1);
    std::string said;
    ScriptedSteps steps({[&said](HWND place) {
        if (!GetDlgItem(place, IdcPlaceSearch)) return false;  // not open yet
        AnswerNextMessageBox(said);
        SendMessage(place, WM_COMMAND, IdcPlaceLocate, 0);
        EXPECT_EQ(SendDlgItemMessage(place, IdcPlaceList, LB_GETCOUNT, 0, 0), 0);
        SendMessage(place, WM_COMMAND, IdcPlaceCancel, 0);
        return true;
    }});
    EXPECT_FALSE(ChoosePlace(HWND{}, std::nullopt));
    EXPECT_EQ(said, platform::NoLocationText(platform::GeoClueAnswer::Result::NoService));
}

TEST_F(ConfigureTest, EveryControlsTextFitsItsRectangle) {
    struct Case {
        ResourceId id;
        DialogProc procedure;
    };
    const Case cases[] = {{ConfigureDialogTemplate, SCREENSAVERCONFIGUREDIALOG},
                          {AboutBoxTemplate, DLGVANTOQPROC},
                          {ChangePasswordTemplate, DLGCHANGEPASSWORD},
                          {PasswordRequestTemplate, DLGGETPASSWORD},
                          {WrongPasswordTemplate, DLGINVALIDPASSWORD},
                          {PlaceDialogTemplate, PLACEDIALOGPROC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.number);
        ScriptedSteps steps({[](HWND dialog) {
            for (QWidget* widget : detail::Find(dialog)->widget->findChildren<QWidget*>()) {
                if (!detail::HandleOf(widget)) continue;
                const QFontMetrics metrics(widget->font());
                QString text;
                int room = widget->width();
                if (auto* label = qobject_cast<QLabel*>(widget)) {
                    text = label->text();
                } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
                    text = check->text();
                    room -= 20;  // the box and its gap
                } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                    text = button->text();
                    room -= 8;  // the button's frame
                } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
                    text = box->title();
                    room -= 16;
                } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
                    for (int i = 0; i < list->count(); ++i) {
                        if (metrics.horizontalAdvance(list->item(i)->text()) >
                            metrics.horizontalAdvance(text))
                            text = list->item(i)->text();
                    }
                    room -= 22;  // the scroll bar, the frame and the item margins
                }
                EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
                EXPECT_LE(metrics.height(), widget->height() + 4) << text.toStdString();
                EXPECT_EQ(test_support::InkCut(widget), "");  // descenders and marks too
            }
            EndDialog(dialog, 0);
        }});
        Run(c.id, c.procedure);
    }
}

}  // namespace
}  // namespace vancal
