// Modal dialogs from templates: controls, keys, nested loops and message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/cp1256.h"
#include "platform/ui/objects.h"
#include "platform/ui/ui.h"
#include "test_support/scripted_steps.h"

namespace platform {
namespace {

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD ArabicDialog = ArabicTextStyle | ArabicFrameStyle;
constexpr DWORD PopUpDialog =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// clang-format off
constexpr Cp1256Text DayLabel{u8"اليوم :"};
constexpr Cp1256Text Protected{u8"&محمية"};
constexpr Cp1256Text Convert{u8"تحويل"};
constexpr Cp1256Text End{u8"إنهاء"};
constexpr Cp1256Text June{u8"يونيو"};
constexpr Cp1256Text Caption{u8"تحويل التاريخ"};
constexpr Cp1256Text Riyadh{u8"الرياض"};
constexpr Cp1256Text Makkah{u8"مـــك"};

// Every kind of control the programs use, in tab order.
const DialogControl Controls[] = {
    {101, ControlClass::Button, "", 2, 3, 208, 31, Child | ArabicFrameStyle | BS_GROUPBOX},
    {102, ControlClass::Static, DayLabel.c_str(), 189, 16, 18, 8, Child | WS_GROUP | ArabicTextStyle | SS_RIGHT},
    {103, ControlClass::ComboBox, "", 155, 16, 28, 45, Child | WS_VSCROLL | WS_TABSTOP | ArabicTextStyle | CBS_AUTOHSCROLL | CBS_DROPDOWN},
    {104, ControlClass::ListBox, "", 4, 40, 58, 30, Child | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ArabicFrameStyle | LBS_DISABLENOSCROLL | LBS_NOTIFY},
    {105, ControlClass::Button, Protected.c_str(), 70, 40, 74, 10, Child | WS_TABSTOP | ArabicFrameStyle | ArabicButtonStyle | BS_AUTOCHECKBOX},
    {106, ControlClass::Edit, "", 70, 52, 60, 12, Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {107, ControlClass::Edit, "", 140, 52, 60, 12, Child | WS_BORDER | WS_TABSTOP | ES_PASSWORD},
    {119, ControlClass::Button, Convert.c_str(), 136, 98, 42, 11, Child | WS_TABSTOP | ArabicButtonStyle | BS_DEFPUSHBUTTON},
    {120, ControlClass::Button, End.c_str(), 36, 98, 40, 11, Child | WS_TABSTOP | BS_PUSHBUTTON},
};
// clang-format on

const DialogTemplate Everything{Caption.c_str(),
                                10,
                                "Arabic Transparent",
                                35,
                                16,
                                220,
                                118,
                                WS_VISIBLE | WS_CAPTION | ArabicDialog | DS_MODALFRAME | DS_SETFONT,
                                Controls,
                                9};
const DialogTemplate Small{Caption.c_str(), 8, "Helv", 0, 0, 220, 118, PopUpDialog, Controls, 9};
const DialogTemplate Large{Caption.c_str(), 12, "Helv", 0, 0, 220, 118, PopUpDialog, Controls, 9};

const DialogResource Dialogs[] = {{"CONVERT", &Everything}, {2003, &Small}, {"LARGE", &Large}};
const MenuItem BarItems[] = {{1, "&File"}};
const MenuResource Menus[] = {{"BAR", BarItems, 1}};
const ResourceTable Resources{nullptr, 0, nullptr, 0, Dialogs, 3, Menus, 1};

// What the test's dialog procedure was given; the test's steps drive the dialog.
struct Record {
    std::vector<MSG> commands;  // the WM_COMMANDs the procedure received
    std::vector<UINT> others;   // the other messages it was given
};
Record* record = nullptr;

std::int16_t RECORDINGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return 1;
    if (message == WM_COMMAND) {
        record->commands.push_back({dialog, message, wParam, lParam});
        return 1;
    }
    record->others.push_back(message);
    return 0;
}

QWidget* WidgetOf(HWND window) {
    return detail::Find(window)->widget;
}

class DialogTest : public testing::Test {
  protected:
    void SetUp() override {
        instance_ = RegisterModule(&Resources);
        record_ = {};
        record = &record_;
    }
    void TearDown() override { record = nullptr; }

  public:
    void RunFor(HWND owner) { Run("CONVERT", owner); }

  protected:
    int Run(ResourceId id, HWND owner = HWND{}) {
        return DialogBox(instance_, id, owner, MakeProcInstance(RECORDINGPROC, instance_));
    }
    std::string Text(HWND dialog, int id, int size = 64) {
        char buffer[64] = {};
        const int length = GetDlgItemText(dialog, id, buffer, size);
        EXPECT_EQ(length, static_cast<int>(std::strlen(buffer)));
        return buffer;
    }
    HINSTANCE instance_;
    Record record_;
};

TEST_F(DialogTest, ControlsHoldTheirTextsInCodePage1256) {
    test_support::ScriptedSteps steps({[&](HWND dialog) {
        EXPECT_EQ(Text(dialog, 102), DayLabel.view());
        EXPECT_EQ(Text(dialog, 119), Convert.view());
        EXPECT_EQ(Text(dialog, 102, 4), DayLabel.view().substr(0, 3));  // cut and terminated
        EXPECT_EQ(Text(dialog, 999), "");                               // no such control
        EXPECT_FALSE(GetDlgItem(dialog, 999));

        for (const char* day : {"1", "2", "22"}) {
            SendDlgItemMessage(dialog, 103, CB_ADDSTRING, 0, day);
        }
        EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_GETCURSEL, 0, 0),
                  -1);  // adding selects nothing
        EXPECT_EQ(Text(dialog, 103), "");
        EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_SETCURSEL, 2, 0), 2);
        EXPECT_EQ(Text(dialog, 103), "22");  // selecting shows the entry in the edit field
        EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_GETCURSEL, 0, 0), 2);
        // Nor does adding change a text typed into the field of an empty list.
        SendDlgItemMessage(dialog, 103, CB_RESETCONTENT, 0, 0);
        EXPECT_TRUE(SetDlgItemText(dialog, 103, "9"));
        for (const char* day : {"1", "2"}) {
            SendDlgItemMessage(dialog, 103, CB_ADDSTRING, 0, day);
        }
        EXPECT_EQ(Text(dialog, 103), "9");
        EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_GETCURSEL, 0, 0), -1);

        EXPECT_TRUE(SetDlgItemText(dialog, 103, June.c_str()));
        EXPECT_EQ(Text(dialog, 103), June.view());
        EXPECT_TRUE(SetDlgItemText(dialog, 106, Riyadh.c_str()));
        EXPECT_EQ(Text(dialog, 106), Riyadh.view());
        // What a person types that the code page cannot hold arrives as '?'.
        QLineEdit* field = qobject_cast<QLineEdit*>(WidgetOf(GetDlgItem(dialog, 106)));
        field->setText(QString::fromUtf8("ب€Жx"));
        EXPECT_EQ(Text(dialog, 106), "\xC8\x80?x");

        // A password field limited to 20 characters keeps 20, and rings the bell for each
        // letter past them; it refuses, with the bell, a letter the code page cannot hold,
        // which would read as '?'. Keys that type no letter ring nothing.
        SendDlgItemMessage(dialog, 107, EM_LIMITTEXT, 20, 0);
        QWidget* password = WidgetOf(GetDlgItem(dialog, 107));
        int bells = detail::Desktop().bellsRung;
        QTest::keyClicks(password, "abcdefghijklmnopqrstuvwxyz");
        EXPECT_EQ(Text(dialog, 107), "abcdefghijklmnopqrst");
        EXPECT_EQ(detail::Desktop().bellsRung - bells, 6);
        bells = detail::Desktop().bellsRung;
        // Each letter as a key of a keyboard layout that types it.
        const auto type = [password](const char* letters) {
            for (const QChar letter : QString::fromUtf8(letters)) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
                QApplication::sendEvent(password, &press);
            }
        };
        QTest::keyClick(password, Qt::Key_Backspace);
        type("Жö");
        QTest::keyClick(password, Qt::Key_Left);
        type("éب");
        EXPECT_EQ(Text(dialog, 107), "abcdefghijklmnopqr\xE9s");
        EXPECT_EQ(detail::Desktop().bellsRung - bells, 3);  // Ж, ö, and ب past the limit

        for (const char* city : {Makkah.c_str(), "b", "c"}) {
            SendDlgItemMessage(dialog, 104, LB_ADDSTRING, 0, city);
        }
        EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_GETCURSEL, 0, 0), -1);
        EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_SETCURSEL, 2, 0), 2);
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, 104), LB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_SETCURSEL, 0xFFFF, 0), -1);
        EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_GETCURSEL, 0, 0), -1);

        EXPECT_TRUE(CheckDlgButton(dialog, 105, 1));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 105), 1u);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 119), 0u);
        EXPECT_FALSE(EnableWindow(GetDlgItem(dialog, 120), false));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 120)));
        EXPECT_TRUE(EnableWindow(GetDlgItem(dialog, 120), true));  // it had been disabled
        EndDialog(dialog, 7);
    }});
    EXPECT_EQ(Run("convert"), 7);           // found whatever the case of its name
    EXPECT_TRUE(record_.commands.empty());  // the program's own changes notify nobody
}

TEST_F(DialogTest, KeysBecomeCommandsAndOnlyEndDialogCloses) {
    const UINT help = RegisterWindowMessage("ScreenSaver.VanCal");
    SetDialogHelpMessage(help);
    test_support::ScriptedSteps steps(
        {[&](HWND dialog) {
             // WM_INITDIALOG returned 1: the focus is on the first tab stop.
             EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 103));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 104));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             SetFocus(GetDlgItem(dialog, 120));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
             WidgetOf(dialog)->close();
         },
         [&](HWND dialog) {
             EXPECT_TRUE(IsWindow(dialog));  // neither Esc nor closing ended it
             ASSERT_EQ(record_.commands.size(), 4u);
             EXPECT_EQ(record_.commands[0].wParam, 119);       // Enter: the default button
             EXPECT_EQ(record_.commands[1].wParam, 120);       // Enter on a focused button
             EXPECT_EQ(record_.commands[2].wParam, IDCANCEL);  // Esc
             EXPECT_EQ(record_.commands[3].wParam, IDCANCEL);  // the frame's close
             EXPECT_NE(std::find(record_.others.begin(), record_.others.end(), help),
                       record_.others.end());
             record_.commands.clear();
             // Alt and the marked letter press the check box, which checks itself.
             QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                 static_cast<Qt::Key>(0x0645), QString::fromUtf8("م"),
                                 Qt::AltModifier);
             QTest::mouseClick(WidgetOf(GetDlgItem(dialog, 120)), Qt::LeftButton);
             QListWidget* list = qobject_cast<QListWidget*>(WidgetOf(GetDlgItem(dialog, 104)));
             SendDlgItemMessage(dialog, 104, LB_ADDSTRING, 0, "first");
             SendDlgItemMessage(dialog, 104, LB_ADDSTRING, 0, "second");
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(1)).center());
             QTest::qWait(300);  // a mnemonic presses its button after a short animation
         },
         [&](HWND dialog) {
             std::vector<WPARAM> ids;
             for (const MSG& command : record_.commands)
                 ids.push_back(command.wParam);
             EXPECT_NE(std::find(ids.begin(), ids.end(), 105), ids.end());
             EXPECT_EQ(IsDlgButtonChecked(dialog, 105), 1u);
             EXPECT_NE(std::find(ids.begin(), ids.end(), 120), ids.end());
             const auto list = std::find_if(record_.commands.begin(), record_.commands.end(),
                                            [](const MSG& m) { return m.wParam == 104; });
             ASSERT_NE(list, record_.commands.end());
             EXPECT_EQ(HighWord(static_cast<DWORD>(list->lParam)), LBN_SELCHANGE);
             EXPECT_EQ(LowWord(static_cast<DWORD>(list->lParam)), GetDlgItem(dialog, 104).value);
             EXPECT_EQ(SendDlgItemMessage(dialog, 104, LB_GETCURSEL, 0, 0), 1);
             EndDialog(dialog, 0);
         }});
    EXPECT_EQ(Run("CONVERT"), 0);
    SetDialogHelpMessage(0);
}

// A procedure that returns 0 from WM_INITDIALOG has put the focus where it wants it.
int initStep = 0;
const UINT FocusCheck = RegisterWindowMessage("dialog test focus check");
std::int16_t FOCUSINGPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetFocus(GetDlgItem(dialog, 120));
        PostMessage(dialog, FocusCheck, 0, 0);
        return 0;
    }
    if (message == FocusCheck) {
        if (++initStep < 3) {
            PostMessage(dialog, FocusCheck, 0, 0);  // give the window time to become active
        } else {
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 120));
            EndDialog(dialog, 3);
        }
    }
    return 0;
}

// Procedures that end or destroy their dialog while it initialises.
std::int16_t ENDINGPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EndDialog(dialog, 9);
    return 0;
}
std::int16_t DESTROYINGPROC(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) DestroyWindow(dialog);
    return 0;
}

TEST_F(DialogTest, InitialisationMayFocusEndOrDestroyTheDialog) {
    EXPECT_EQ(DialogBox(instance_, 2003, HWND{}, FOCUSINGPROC), 3);
    EXPECT_EQ(DialogBox(instance_, 2003, HWND{}, ENDINGPROC), 9);
    EXPECT_EQ(DialogBox(instance_, 2003, HWND{}, DESTROYINGPROC), 0);
}

TEST_F(DialogTest, MissingTemplatesAndProceduresAreRefused) {
    EXPECT_EQ(Run("NoSuchDialog"), -1);
    EXPECT_EQ(DialogBox(instance_, "CONVERT", HWND{}, nullptr), -1);
}

// A unit is a quarter of the template font's average character across and an eighth of its
// height down, as the old desktop measured them: 6 by 16 pixels at 8 points, 8 by 18 at 10
// and 9 by 23 at 12, so that 8 units hold a line of the face, descenders and marks included. The
// 220 by 118 units of the templates are then these pixels, and a control's rectangle is its units
// in the same pixels.
TEST_F(DialogTest, DialogUnitsFollowTheTemplatesFont) {
    struct Case {
        ResourceId id;
        int points;
        QSize client;
        QRect dayLabel;  // control 102 at 189, 16, 18 by 8 units
    };
    const Case cases[] = {
        {2003, 8, {330, 236}, {284, 32, 27, 16}},
        {"CONVERT", 10, {440, 266}, {378, 36, 36, 18}},
        {"LARGE", 12, {495, 339}, {425, 46, 41, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        QSize client;
        QRect dayLabel;
        test_support::ScriptedSteps steps({[&](HWND dialog) {
            client = WidgetOf(dialog)->size();
            dayLabel = WidgetOf(GetDlgItem(dialog, 102))->geometry();
            EndDialog(dialog, 0);
        }});
        Run(c.id);
        EXPECT_EQ(client, c.client);
        EXPECT_EQ(dayLabel, c.dayLabel);
    }
}

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// A dialog's template places it from its owner's client area, below the menu bar; one that
// would run past the screen's edge is moved back onto it whole.
TEST_F(DialogTest, TemplatesPlaceDialogsBelowTheMenuAndOnTheScreen) {
    const WNDCLASS withMenu{0, PlainProc, instance_, HBRUSH{}, "DialogOwnerWithMenu", "BAR"};
    RegisterClass(&withMenu);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint ownerAt;
        ResourceId dialog;  // placed at (0, 0) or (35, 16) units
    };
    const Case cases[] = {{{100, 50}, 2003},
                          {{100, 50}, "CONVERT"},
                          {{screen.width() - 60, screen.height() - 60}, 2003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownerAt.x());
        const HWND owner =
            CreateWindow("DialogOwnerWithMenu", nullptr, WS_POPUP | WS_VISIBLE, c.ownerAt.x(),
                         c.ownerAt.y(), 400, 300, HWND{}, instance_, 0);
        ASSERT_TRUE(owner);
        const QWidget* bar = WidgetOf(owner)->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QRect placed;
        test_support::ScriptedSteps steps({[&](HWND dialog) {
            placed = WidgetOf(dialog)->frameGeometry();
            EndDialog(dialog, 0);
        }});
        Run(c.dialog, owner);
        const QPoint units = c.dialog.number == 2003 ? QPoint(0, 0) : QPoint(70, 36);
        const QPoint wanted = c.ownerAt + QPoint(0, bar->height()) + units;
        if (screen.contains(QRect(wanted, placed.size()))) {
            EXPECT_GT(bar->height(), 0);
            EXPECT_EQ(placed.topLeft(), wanted);
        } else {
            EXPECT_TRUE(screen.contains(placed)) << placed.x() << ',' << placed.y();
            EXPECT_EQ(placed.right(), screen.right());
            EXPECT_EQ(placed.bottom(), screen.bottom());
        }
        DestroyWindow(owner);
    }
}

// A field's text as a number, as the converter reads its fields: blanks around it, a sign
// only when asked, the 16-bit range, and nothing else.
TEST_F(DialogTest, FieldsReadAsNumbersOnlyWhenTheyAreOne) {
    struct Case {
        const char* text;
        bool isSigned;
        UINT value;
        bool translated;
    };
    const Case cases[] = {
        {"42", false, 42, true},
        {"  1994\t ", false, 1994, true},
        {"-5", true, 0xFFFB, true},
        {"-5", false, 0, false},
        {"+5", true, 0, false},
        {"12ab", false, 0, false},
        {"1 2", false, 0, false},
        {"", false, 0, false},
        {"   ", true, 0, false},
        {"65535", false, 65535, true},
        {"65536", false, 0, false},
        {"32767", true, 32767, true},
        {"32768", true, 0, false},
        {"-32768", true, 0x8000, true},
        {"-32769", true, 0, false},
        {"99999999999999999999999", false, 0, false},
        {"000000000000000000000007", false, 7, true},
    };
    test_support::ScriptedSteps steps({[&](HWND dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            ASSERT_TRUE(SetDlgItemText(dialog, 106, c.text));
            bool translated = !c.translated;
            EXPECT_EQ(GetDlgItemInt(dialog, 106, &translated, c.isSigned), c.value);
            EXPECT_EQ(translated, c.translated);
            EXPECT_EQ(GetDlgItemInt(dialog, 106, nullptr, c.isSigned), c.value);
        }
        bool translated = true;
        EXPECT_EQ(GetDlgItemInt(dialog, 999, &translated, false), 0u);  // no such control
        EXPECT_FALSE(translated);
        EndDialog(dialog, 0);
    }});
    Run("CONVERT");
}

// The default push button looks the part, as the old desktop's thick frame showed it; the
// dialog is the active window while it runs.
TEST_F(DialogTest, TheDefaultButtonShowsAndTheDialogIsActive) {
    test_support::ScriptedSteps steps({[&](HWND dialog) {
        EXPECT_EQ(GetActiveWindow(), dialog);
        auto* button = qobject_cast<QPushButton*>(WidgetOf(GetDlgItem(dialog, 119)));
        ASSERT_NE(button, nullptr);
        const QImage asDefault = button->grab().toImage();
        button->setDefault(false);
        EXPECT_NE(button->grab().toImage(), asDefault);
        EndDialog(dialog, 0);
    }});
    Run("CONVERT");
    EXPECT_NE(GetActiveWindow(), HWND{1});
}

// Help that cannot be found says so, so that the caller can show its own message.
TEST_F(DialogTest, HelpThatCannotBeFoundIsRefused) {
    EXPECT_FALSE(WinHelp(HWND{}, "no-such-help.html", HELP_CONTEXT, 9000));
    EXPECT_FALSE(WinHelp(HWND{}, "../no-such-help.html", HELP_CONTEXT, 9000));
    EXPECT_FALSE(WinHelp(HWND{}, "/no/such/help.html", HELP_CONTEXT, 9000));
    EXPECT_FALSE(WinHelp(HWND{}, nullptr, HELP_CONTEXT, 9000));
    EXPECT_TRUE(WinHelp(HWND{}, "no-such-help.html", HELP_QUIT, 0));
}

// Help is shown only when the desktop's opener shows it: an opener that finds no viewer (as
// xdg-open on a desktop without one) is refused, so that the caller says so; one that opens
// it, or is still showing it, is not. The opener is given the page.
TEST_F(DialogTest, HelpIsRefusedWhenNoViewerShowsIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("help.html"));
    const QString given = folder.filePath(QStringLiteral("given"));
    ASSERT_TRUE(QFile(page).open(QIODevice::WriteOnly));
    const QByteArray path = qgetenv("PATH");
    struct Case {
        const char* opener;  // what the desktop's opener does
        bool shown;
    };
    const Case cases[] = {
        {"echo 'no viewer' >&2; exit 4", false},
        {"exit 0", true},
        {"sleep 5", true},  // the viewer is still starting when the wait ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        QFile::remove(given);
        QFile script(folder.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" >'%1'\n%2\n")
                         .arg(given, QString::fromUtf8(c.opener))
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", folder.path().toUtf8() + ":" + path);
        EXPECT_EQ(WinHelp(HWND{}, page.toUtf8().constData(), HELP_CONTEXT, 9000), c.shown);
        qputenv("PATH", path);
        QFile received(given);
        ASSERT_TRUE(received.open(QIODevice::ReadOnly)) << "the opener was not run";
        EXPECT_EQ(received.readAll(), QUrl::fromLocalFile(page).toEncoded());
    }
}

// The owner of a dialog keeps receiving its timer while one dialog, and then a second on top
// of it, runs; the owner is disabled meanwhile.
int ownerTicks = 0;
LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) ++ownerTicks;
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(DialogTest, NestedDialogsKeepTheOwnersTimerRunning) {
    const WNDCLASS ownerClass{0, OwnerProc, HINSTANCE{}, HBRUSH{}, "DialogOwner"};
    RegisterClass(&ownerClass);
    const HWND owner = CreateWindow("DialogOwner", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    300, 200, HWND{}, instance_, 0);
    ASSERT_TRUE(owner);
    SetTimer(owner, 200, 10, nullptr);
    ownerTicks = 0;
    int nestedResult = -2;
    int ticksWhileNested = 0;
    test_support::ScriptedSteps steps({[&](HWND dialog) {
                                           EXPECT_FALSE(IsWindowEnabled(owner));
                                           const int start = ownerTicks;
                                           // The nested dialog's step waits, and each try comes
                                           // back through its loop, which dispatches the owner's
                                           // ticks in between.
                                           test_support::ScriptedSteps inner({[&](HWND about) {
                                               if (ownerTicks < start + 3) return false;
                                               ticksWhileNested = ownerTicks - start;
                                               EndDialog(about, 5);
                                               return true;
                                           }});
                                           nestedResult =
                                               DialogBox(instance_, 2003, dialog, RECORDINGPROC);
                                       },
                                       [&](HWND dialog) { EndDialog(dialog, 1); }});
    EXPECT_EQ(Run("CONVERT", owner), 1);
    EXPECT_EQ(nestedResult, 5);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_GE(ticksWhileNested, 3);
    DestroyWindow(owner);
}

// Keys queued for a window before the dialog it opens disables it: the characters typed
// after the key that opened the dialog land in the dialog, and the window sees no more.
std::vector<MSG> typistSaw;
DialogTest* typistTest = nullptr;
LRESULT TypistProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_KEYDOWN && message <= WM_CHAR) {
        typistSaw.push_back({window, message, wParam, lParam});
        if (message == WM_KEYDOWN && typistSaw.size() == 1) typistTest->RunFor(window);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(DialogTest, KeysTypedAsADialogOpensLandInIt) {
    const WNDCLASS typistClass{0, TypistProc, HINSTANCE{}, HBRUSH{}, "Typist"};
    RegisterClass(&typistClass);
    const HWND window = CreateWindow("Typist", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                     200, HWND{}, instance_, 0);
    ASSERT_TRUE(window);
    typistSaw.clear();
    typistTest = this;
    std::string typed;
    test_support::ScriptedSteps steps({[&](HWND dialog) {
        typed = Text(dialog, 103);  // the first tab stop, which has the focus
        EndDialog(dialog, 1);
    }});
    // As the desktop queues a quick "x", "p", "w": each key, then its character.
    for (const char key : {'X', 'P', 'W'}) {
        PostMessage(window, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
        PostMessage(window, WM_CHAR, static_cast<WPARAM>(key - 'A' + 'a'), 1);
        PostMessage(window, WM_KEYUP, static_cast<WPARAM>(key), 1);
    }
    MSG message;
    while (typistSaw.empty() && GetMessage(&message, HWND{}, 0, 0)) {
        DispatchMessage(&message);
    }
    EXPECT_EQ(typed, "pw");  // the character of "x" belonged to the key the window saw
    ASSERT_EQ(typistSaw.size(), 1u);
    EXPECT_EQ(typistSaw[0].wParam, 'X');
    DestroyWindow(window);
}

TEST_F(DialogTest, QuitEndsTheModalLoopAndReachesTheOuterLoop) {
    test_support::ScriptedSteps steps({[&](HWND) { PostQuitMessage(4); }});
    EXPECT_EQ(Run("CONVERT"), 0);
    MSG message;
    EXPECT_FALSE(GetMessage(&message, HWND{}, 0, 0));
    EXPECT_EQ(message.wParam, 4);
}

TEST_F(DialogTest, MessageBoxesSpeakArabicAndAnswerWithTheButtonsId) {
    struct Case {
        UINT style;
        bool escape;
        int result;
        std::vector<const char8_t*> buttons;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONSTOP | MB_RTLREADING, false, IDOK, {u8"موافق"}},
        {MB_OKCANCEL, true, IDCANCEL, {u8"موافق", u8"الغاء الأمر"}},
        {MB_YESNO | MB_ICONQUESTION, false, IDYES, {u8"نعم", u8"لا"}},
    };
    const Cp1256Text text{u8"الـتـاريخ غـيـر صـحـيـح"};
    const Cp1256Text caption{u8"خـطــأ"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        QMessageBox* seenBox = nullptr;
        QTimer::singleShot(50, [&] {
            seenBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(seenBox, nullptr);
            EXPECT_EQ(seenBox->text(), QString::fromStdU16String(Cp1256ToUtf16(text.view())));
            EXPECT_EQ(seenBox->windowTitle(),
                      QString::fromStdU16String(Cp1256ToUtf16(caption.view())));
            EXPECT_EQ(seenBox->layoutDirection() == Qt::RightToLeft,
                      (c.style & MB_RTLREADING) != 0);
            QStringList labels;
            for (QAbstractButton* button : seenBox->buttons())
                labels << button->text();
            ASSERT_EQ(labels.size(), static_cast<int>(c.buttons.size()));
            for (const char8_t* label : c.buttons) {
                EXPECT_TRUE(
                    labels.contains(QString::fromUtf8(reinterpret_cast<const char*>(label))));
            }
            if (c.escape) {
                QTest::keyClick(seenBox, Qt::Key_Escape);
            } else {
                seenBox->buttons().front()->click();
            }
        });
        EXPECT_EQ(MessageBox(HWND{}, text.c_str(), caption.c_str(), c.style), c.result);
        EXPECT_NE(seenBox, nullptr);
    }
}

// A message box over a dialog runs the same modal path as a dialog over its owner: the
// dialog takes no input while the box shows, is enabled again after it (unless it was
// disabled before), and is the active window again, so that its keys reach it.
TEST_F(DialogTest, AMessageBoxOverADialogDisablesItAndGivesTheKeyboardBack) {
    for (const bool disabledBefore : {false, true}) {
        SCOPED_TRACE(disabledBefore);
        bool answered = false;
        test_support::ScriptedSteps steps({[&](HWND dialog) {
            if (disabledBefore) EnableWindow(dialog, false);
            // Answered as soon as the box shows, from within its own loop.
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QMessageBox* box = test_support::ShownMessageBox();
                if (box == nullptr || !box->isVisible()) return;
                poll.stop();
                answered = true;
                EXPECT_FALSE(IsWindowEnabled(dialog));
                box->buttons().front()->click();
            });
            poll.start(0);
            EXPECT_EQ(MessageBox(dialog, "", "", MB_OK), IDOK);
            EXPECT_EQ(IsWindowEnabled(dialog), !disabledBefore);
            EXPECT_TRUE(QTest::qWaitFor([&] { return GetActiveWindow() == dialog; }));
            EndDialog(dialog, 1);
        }});
        EXPECT_EQ(Run("CONVERT"), 1);
        EXPECT_TRUE(answered);
    }
}

}  // namespace
}  // namespace platform
