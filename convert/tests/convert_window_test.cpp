// The converter's main window, conversion dialog and about box, offscreen, run by their own
// loops: each step of a test waits for what it acts on, then posts the command or presses
// the key a person would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "convert/converter.h"
#include "convert/date_fields.h"
#include "platform/base/cp1256.h"
#include "platform/ui/objects.h"
#include "resources/convert/convert_resources.h"
#include "test_support/config_directory.h"
#include "test_support/control_ink.h"
#include "test_support/scripted_steps.h"
#include "texts/result_texts.h"

namespace vancal {
namespace {

using namespace platform;

std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

std::string Utf8(std::string_view cp1256) {
    return Cp1256ToUtf8(cp1256);
}

std::string Text(HWND window, int id) {
    char buffer[64];
    GetDlgItemText(window, id, buffer, sizeof buffer);
    return Utf8(buffer);
}

QWidget* WidgetOf(HWND window) {
    const detail::WindowData* data = detail::Find(window);
    return data != nullptr ? data->widget.data() : nullptr;
}

// The shown dialog that holds a control with this id: the conversion dialog (DayField) or
// the about box (AboutOkButton).
HWND ShownDialogWith(UINT id) {
    for (const std::uint16_t number : detail::LiveObjects(HandleKind::Window)) {
        const HWND window{number};
        const detail::WindowData* data = detail::Find(window);
        if (data->role == detail::WindowRole::Dialog && data->widget && data->widget->isVisible() &&
            GetDlgItem(window, id))
            return window;
    }
    return HWND{};
}

HWND MainWindow() {
    for (const std::uint16_t number : detail::LiveObjects(HandleKind::Window)) {
        const detail::WindowData* data = detail::Find(HWND{number});
        if (data->className == "convert") return HWND{number};
    }
    return HWND{};
}

using test_support::ShownMessageBox;
using Steps = test_support::ScriptedSteps;

// The six controls of the results and their texts for one date, as the converter's core
// composes them.
struct Results {
    std::string weekday, hijri, solarHijri, star, localSeason, season;
    friend bool operator==(const Results&, const Results&) = default;
};

std::ostream& operator<<(std::ostream& out, const Results& r) {
    return out << '[' << r.weekday << '|' << r.hijri << '|' << r.solarHijri << '|' << r.star << '|'
               << r.localSeason << '|' << r.season << ']';
}

Results Shown(HWND dialog) {
    return {Text(dialog, WeekdayText), Text(dialog, HijriText),       Text(dialog, SolarHijriText),
            Text(dialog, StarText),    Text(dialog, LocalSeasonText), Text(dialog, SeasonText)};
}

Results ResultsOf(GregorianDate date) {
    const ResultTexts texts = ComposeResultTexts(ComputeDayFacts(date, ConverterNameSet));
    return {Utf8(texts.weekday), Utf8(texts.hijri),       Utf8(texts.solarHijri),
            Utf8(texts.star),    Utf8(texts.localSeason), Utf8(texts.season)};
}

const Results NoResults{};

// Types into a field's edit part as a person does, a key for each character: everything in
// it is replaced.
void Type(HWND dialog, UINT field, const std::string& utf8) {
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(GetDlgItem(dialog, field)));
    ASSERT_NE(combo, nullptr);
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    for (const QChar c : QString::fromUtf8(utf8)) {
        QTest::sendKeyEvent(QTest::Click, combo->lineEdit(),
                            static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    }
}

void PressEnter(HWND dialog) {
    QTest::keyClick(
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : WidgetOf(dialog),
        Qt::Key_Return);
}

class ConverterTest : public testing::Test {
  protected:
    void SetUp() override {
        detail::ResetDesktop();
        converterState = {};
        instance_ = RegisterModule(&ConverterResources);
        converterState.instance = instance_;
    }
    void TearDown() override {
        detail::ResetDesktop();
        // Whatever the procedures posted as the windows went, the quit message included.
        PostQuitMessage(0);
        MSG message;
        while (GetMessage(&message, HWND{}, 0, 0)) {
        }
    }
    int RunConverter(const char* commandLine = "") {
        return ConverterMain(instance_, HINSTANCE{}, commandLine, SW_SHOWNORMAL);
    }
    // Runs the conversion dialog with no owner until a step ends it.
    void RunDialog() { OpenConversionDialog(HWND{}); }

    HINSTANCE instance_;
    // The settings file the converter reads its moon-sighting adjustment from.
    test_support::ConfigDirectory config_;
};

// The frame is titled, white and empty; its menu bar holds the two commands, laid out right
// to left; the first opens the dialog, afresh each time, while the frame waits disabled;
// the second ends the converter with 0.
TEST_F(ConverterTest, TheMenuOpensTheDialogTwiceAndTheExitCommandEndsWithZero) {
    HWND window;
    HWND dialog;
    QMenuBar* bar = nullptr;
    Steps steps({
        [&] {
            window = MainWindow();
            if (!window || !WidgetOf(window)->isVisible()) return false;
            EXPECT_EQ(WidgetOf(window)->windowTitle().toStdString(), Utf8(u8"تحويل التاريخ"));
            EXPECT_FALSE(WidgetOf(window)->windowIcon().isNull());
            const HDC context = GetDC(window);
            EXPECT_EQ(GetPixel(context, 10, 10), 0xFFFFFFu);  // the class's white brush
            ReleaseDC(window, context);
            bar = WidgetOf(window)->findChild<QMenuBar*>();
            EXPECT_NE(bar, nullptr);
            if (bar == nullptr) return true;
            const QList<QAction*> actions = bar->actions();
            EXPECT_EQ(actions.size(), 2);
            if (actions.size() != 2) return true;
            EXPECT_EQ(actions[0]->text().toStdString(), Utf8(u8"&تحويل التاريخ"));
            EXPECT_EQ(actions[1]->text().toStdString(), Utf8(u8"&خروج"));
            EXPECT_EQ(bar->layoutDirection(), Qt::RightToLeft);
            EXPECT_GT(bar->actionGeometry(actions[0]).left(),
                      bar->actionGeometry(actions[1]).left());
            actions[0]->trigger();
            return true;
        },
        [&] {
            dialog = ShownDialogWith(DayField);
            if (!dialog) return false;
            EXPECT_FALSE(IsWindowEnabled(window));
            EXPECT_EQ(Shown(dialog), NoResults);
            PressEnter(dialog);
            return true;
        },
        [&] {
            if (Shown(dialog) == NoResults) return false;
            EXPECT_EQ(Shown(dialog), ResultsOf({1994, 6, 22}));
            PostMessage(dialog, WM_COMMAND, EndButton, 0);
            return true;
        },
        [&] {
            if (ShownDialogWith(DayField)) return false;
            EXPECT_TRUE(IsWindowEnabled(window));
            PostMessage(window, WM_COMMAND, ConvertDateCommand, 0);
            return true;
        },
        [&] {
            dialog = ShownDialogWith(DayField);
            if (!dialog) return false;
            EXPECT_EQ(Shown(dialog), NoResults);  // nothing is kept from the last opening
            EXPECT_EQ(Text(dialog, DayField), "22");
            PostMessage(dialog, WM_COMMAND, EndButton, 0);
            return true;
        },
        [&] {
            if (ShownDialogWith(DayField)) return false;
            bar->actions()[1]->trigger();
            return true;
        },
    });
    EXPECT_EQ(RunConverter(), 0);
}

// Started from another program's menu, the converter opens with its dialog at once, owned
// by the main window, as if its first command had been chosen.
TEST_F(ConverterTest, WithDialogItOpensTheDialogAtOnce) {
    HWND window;
    Steps steps({
        [&] {
            const HWND dialog = ShownDialogWith(DayField);
            if (!dialog) return false;
            window = MainWindow();
            EXPECT_TRUE(window && WidgetOf(window)->isVisible());
            EXPECT_FALSE(IsWindowEnabled(window));
            EXPECT_EQ(Text(dialog, DayField), "22");
            PostMessage(dialog, WM_COMMAND, EndButton, 0);
            return true;
        },
        [&] {
            if (ShownDialogWith(DayField)) return false;
            PostMessage(window, WM_COMMAND, ExitCommand, 0);
            return true;
        },
    });
    EXPECT_EQ(RunConverter("--dialog"), 0);
}

TEST_F(ConverterTest, ClosingTheFrameEndsWithZero) {
    Steps steps({[&] {
        const HWND window = MainWindow();
        if (!window || !WidgetOf(window)->isVisible()) return false;
        WidgetOf(window)->close();
        return true;
    }});
    EXPECT_EQ(RunConverter(), 0);
    EXPECT_FALSE(MainWindow());
}

// A class "convert" whose windows refuse to be made stands in for a window that cannot be
// made: the converter says so and ends, rather than wait in a loop nothing could end.
LRESULT REFUSINGPROC(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_CREATE ? -1 : 0;
}

TEST_F(ConverterTest, AMainWindowThatCannotBeMadeEndsAtOnce) {
    const WNDCLASS refusing{0, REFUSINGPROC, instance_, HBRUSH{}, "convert"};
    ASSERT_TRUE(RegisterClass(&refusing));
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunConverter(), NoWindowStatus);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "convert: the main window could not be created\n");
}

// The dialog opens at 22 June 1994 with empty results, and its lists offer the days, the
// converter's month names and the years 1849 to 2100. Esc and the frame's close do nothing;
// Enter converts; only "إنهاء" ends it.
TEST_F(ConverterTest, TheDialogOpensAt22June1994AndOnlyEndCloses) {
    HWND dialog;
    // The lists as the dialog fills them, which a date typed and entered leaves as they are.
    auto expectTheLists = [&] {
        struct List {
            UINT field;
            int count;
            std::string first, last;
        };
        const List lists[] = {{DayField, 31, "1", "31"},
                              {MonthField, 12, Utf8(u8"يناير"), Utf8(u8"ديسمبر")},
                              {YearField, 252, "1849", "2100"}};
        for (const List& list : lists) {
            SCOPED_TRACE(list.field);
            auto* combo = qobject_cast<QComboBox*>(WidgetOf(GetDlgItem(dialog, list.field)));
            EXPECT_EQ(SendDlgItemMessage(dialog, list.field, CB_GETCOUNT, 0, 0), list.count);
            EXPECT_EQ(combo->itemText(0).toStdString(), list.first);
            EXPECT_EQ(combo->itemText(list.count - 1).toStdString(), list.last);
            EXPECT_TRUE(combo->isEditable());
        }
    };
    Steps steps({
        [&] {
            dialog = ShownDialogWith(DayField);
            if (!dialog) return false;
            EXPECT_EQ(WidgetOf(dialog)->windowTitle().toStdString(), Utf8(u8"تحويل التاريخ"));
            EXPECT_EQ(Text(dialog, DayField), "22");
            EXPECT_EQ(Text(dialog, MonthField), Utf8(u8"يونيو"));
            EXPECT_EQ(Text(dialog, YearField), "1994");
            EXPECT_EQ(Shown(dialog), NoResults);
            expectTheLists();
            QTest::keyClick(WidgetOf(dialog), Qt::Key_Escape);
            WidgetOf(dialog)->close();
            PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        },
        [&] {
            QTest::qWait(50);  // the commands of Esc and of the frame have been handled
            EXPECT_TRUE(ShownDialogWith(DayField));
            EXPECT_EQ(ShownMessageBox(), nullptr);
            EXPECT_EQ(Shown(dialog), NoResults);
            PressEnter(dialog);
            return true;
        },
        [&] {
            if (Shown(dialog) == NoResults) return false;
            // The star beside its label 111 in 117, the local season beside 112 in 116.
            EXPECT_EQ(Shown(dialog),
                      (Results{Utf8(u8"الأربعاء"), Utf8(u8"13 محرم 1415"), Utf8(u8"1 السرطان1372"),
                               Utf8(u8"3 الدبران"), Utf8(u8"3 التويبع"), Utf8(u8"الصيف")}));
            // The same day typed as no entry of the lists reads, Enter pressed in each field.
            converterState.currentDate = {};
            Type(dialog, DayField, "022");
            Type(dialog, YearField, "+1994");
            for (const UINT field : {DayField, MonthField, YearField}) {
                QTest::keyClick(
                    qobject_cast<QComboBox*>(WidgetOf(GetDlgItem(dialog, field)))->lineEdit(),
                    Qt::Key_Return);
            }
            return true;
        },
        [&] {
            if (converterState.currentDate != GregorianDate{1994, 6, 22}) return false;
            EXPECT_EQ(ShownMessageBox(), nullptr);
            expectTheLists();
            PostMessage(dialog, WM_COMMAND, EndButton, 0);
            return true;
        },
    });
    RunDialog();
    EXPECT_FALSE(ShownDialogWith(DayField));
}

// The moon-sighting adjustment in the settings file moves the Hijri result, and only that; it
// is read at each press.
TEST_F(ConverterTest, TheHijriResultFollowsTheStoredAdjustment) {
    HWND dialog;
    Results plain;
    Steps steps({
        [&] {
            dialog = ShownDialogWith(DayField);
            if (!dialog) return false;
            Type(dialog, DayField, "10");
            Type(dialog, MonthField, Utf8(u8"مارس"));
            Type(dialog, YearField, "2024");
            PressEnter(dialog);
            return true;
        },
        [&] {
            if (Shown(dialog) == NoResults) return false;
            plain = Shown(dialog);
            EXPECT_EQ(plain.hijri, Utf8(u8"30 شعبان 1445"));
            config_.Put("control.ini", "[ScreenSaver.VanCal]\r\nHijriAdjust=1\r\n");
            PressEnter(dialog);
            return true;
        },
        [&] {
            if (Shown(dialog) == plain) return false;
            Results adjusted = Shown(dialog);
            EXPECT_EQ(adjusted.hijri, Utf8(u8"1 رمضان 1445"));
            adjusted.hijri = plain.hijri;
            EXPECT_EQ(adjusted, plain);
            PostMessage(dialog, WM_COMMAND, EndButton, 0);
            return true;
        },
    });
    RunDialog();
}

// What the fields hold is read as typed: each press of "تحويل" stores the date read; a valid
// one replaces the six results, an invalid one draws one message and leaves the last valid
// results on show.
TEST_F(ConverterTest, TypedDatesConvertOrDrawTheMessageAndKeepTheLastResults) {
    struct Case {
        const char8_t* day;
        const char8_t* month;
        const char8_t* year;
        GregorianDate read;
        bool valid;
    };
    const Case cases[] = {
        {u8" 7", u8"يونيو", u8"1994", {1994, 6, 7}, true},
        {u8"7abc", u8"يونيو", u8"1994", {1994, 6, 7}, true},
        {u8"", u8"يونيو", u8"1994", {1994, 6, 0}, false},
        {u8"-3", u8"يونيو", u8"1994", {1994, 6, -3}, false},
        {u8"22", u8"June", u8"1994", {1994, 13, 22}, false},
        {u8"22", u8"مايو", u8"1994", {1994, 13, 22}, false},  // the list's name has a tatweel
        {u8"22", u8"مـايو", u8"+1994", {1994, 5, 22}, true},
        {u8"29", u8"فبراير", u8"2000", {2000, 2, 29}, true},
        {u8"29", u8"فبراير", u8"1900", {1900, 2, 29}, false},
        {u8"29", u8"فبراير", u8"2099", {2099, 2, 29}, false},
        {u8"31", u8"سبتمبر", u8"1994", {1994, 9, 31}, false},
        {u8"31", u8"يناير", u8"1849", {1849, 1, 31}, false},
        {u8"1", u8"يناير", u8"2100", {2100, 1, 1}, false},
        {u8"1", u8"يناير", u8"1850", {1850, 1, 1}, true},
        {u8"31", u8"ديسمبر", u8"2099", {2099, 12, 31}, true},
        // Only the first 24 characters of a field count.
        {u8"000000000000000000000007", u8"يونيو", u8"1994", {1994, 6, 7}, true},
        {u8"0000000000000000000000007", u8"يونيو", u8"1994", {1994, 6, 0}, false},
        // A field holds what was typed: the list completes nothing.
        {u8"22", u8"يونيو", u8"185", {185, 6, 22}, false},
        {u8"22", u8"يونيو", u8"20", {20, 6, 22}, false},
        {u8"22", u8"يو", u8"1994", {1994, 13, 22}, false},
        {u8"2", u8"يونيو", u8"1994", {1994, 6, 2}, true},
        // Numbers past 16 bits do not wrap into a valid day or year.
        {u8"22", u8"يونيو", u8"67530", {32767, 6, 22}, false},
        {u8"65543", u8"يونيو", u8"1994", {1994, 6, 32767}, false},
    };
    HWND dialog;
    std::size_t at = 0;
    Results last;
    std::function<bool()> typeAndConvert = [&] {
        const Case& c = cases[at];
        Type(dialog, DayField, Utf8(c.day));
        Type(dialog, MonthField, Utf8(c.month));
        Type(dialog, YearField, Utf8(c.year));
        PostMessage(dialog, WM_COMMAND, ConvertButton, MakeLong(0, BN_CLICKED));
        return true;
    };
    // Waits for the answer to the press, checks it, and goes on with the next case.
    std::function<bool()> answered = [&] {
        const Case& c = cases[at];
        SCOPED_TRACE(testing::Message() << "case " << at << ": " << Utf8(c.day) << ' '
                                        << Utf8(c.month) << ' ' << Utf8(c.year));
        if (!c.valid) {
            QMessageBox* box = ShownMessageBox();
            if (box == nullptr) return false;
            EXPECT_EQ(box->text().toStdString(), Utf8(u8"الـتـاريخ غـيـر صـحـيـح"));
            EXPECT_EQ(box->windowTitle().toStdString(), Utf8(u8"خـطــأ"));
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
            EXPECT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(Shown(dialog), last);
            box->buttons().front()->click();
        } else {
            if (Shown(dialog) != ResultsOf(c.read)) return false;
            last = Shown(dialog);
        }
        EXPECT_EQ(converterState.currentDate, c.read);
        return true;
    };
    std::vector<Steps::Step> all{[&] {
        dialog = ShownDialogWith(DayField);
        return static_cast<bool>(dialog);
    }};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        all.push_back(typeAndConvert);
        all.push_back(answered);
        all.push_back([&] {
            if (ShownMessageBox() != nullptr) return false;  // one message, and it has gone
            ++at;
            return true;
        });
    }
    all.push_back([&] {
        PostMessage(dialog, WM_COMMAND, EndButton, 0);
        return true;
    });
    Steps steps(all);
    RunDialog();
}

// "الـفانتـوق" opens the about box over the dialog, with the focus on its button; Esc leaves
// it open, Enter presses "موافق", and the dialog is as it was.
TEST_F(ConverterTest, TheAboutBoxClosesOnlyThroughItsButton) {
    HWND dialog, box;
    Steps steps({
        [&] {
            dialog = ShownDialogWith(DayField);
            if (!dialog) return false;
            PressEnter(dialog);
            return true;
        },
        [&] {
            if (Shown(dialog) == NoResults) return false;
            PostMessage(dialog, WM_COMMAND, AboutButton, 0);
            return true;
        },
        [&] {
            box = ShownDialogWith(AboutOkButton);
            if (!box || !GetFocus()) return false;  // shown, and active
            EXPECT_EQ(WidgetOf(box)->windowTitle().toStdString(), Utf8(u8"تقويم الفانتوق"));
            EXPECT_EQ(GetFocus(), GetDlgItem(box, AboutOkButton));
            EXPECT_EQ(Text(box, AboutOkButton), Utf8(u8"موافق"));
            EXPECT_EQ(Text(box, AboutTitleText), Utf8(u8"تقويم الفانتوق الأصدار الأول"));
            for (const UINT line : {AboutRightsText, AboutPostText, AboutTelephoneText}) {
                EXPECT_NE(Text(box, line), "") << line;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            WidgetOf(box)->close();
            return true;
        },
        [&] {
            QTest::qWait(50);
            EXPECT_TRUE(ShownDialogWith(AboutOkButton));
            PressEnter(box);
            return true;
        },
        [&] {
            if (ShownDialogWith(AboutOkButton)) return false;
            EXPECT_EQ(Shown(dialog), ResultsOf({1994, 6, 22}));
            PostMessage(dialog, WM_COMMAND, EndButton, 0);
            return true;
        },
    });
    RunDialog();
}

// --- Every text fits its control --------------------------------------------------------

// The room a control's widget gives its text, and the text's width in the widget's font.
struct Fit {
    int room;
    int width;
};

Fit FitOf(QWidget* widget, const QString& text) {
    const QFontMetrics metrics(widget->font());
    const int width = metrics.horizontalAdvance(QString(text).remove(u'&'));
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // The label is drawn inside the button's contents, less the style's margin.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        return {contents.width() - margin, width};
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        return {box->width(), box->minimumSizeHint().width()};
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The edit field's text area: QLineEdit keeps 2 pixels clear on each side.
        return {combo->lineEdit()->contentsRect().width() - 4, width};
    }
    return {widget->contentsRect().width(), width};
}

// Checks every text the dialog shows now, and every entry of its lists.
void ExpectEveryTextFits(HWND dialog) {
    const QWidget* frame = WidgetOf(dialog);
    for (QWidget* widget : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const HWND control = detail::HandleOf(widget);
        if (!control) continue;
        const UINT id = detail::Find(control)->controlId;
        std::vector<QString> texts;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts.push_back(combo->itemText(i));
        } else {
            texts.push_back(QString::fromStdString(Text(dialog, id)));
        }
        for (const QString& text : texts) {
            const Fit fit = FitOf(widget, text);
            EXPECT_LE(fit.width, fit.room) << "control " << id << ": " << text.toStdString();
        }
        // And its ink whole, descenders and marks included: each list entry in the field.
        auto* combo = qobject_cast<QComboBox*>(widget);
        const QString shown = combo != nullptr ? combo->currentText() : QString();
        for (const QString& text : texts) {
            if (combo != nullptr) combo->setEditText(text);
            EXPECT_EQ(test_support::InkCut(widget), "") << "control " << id;
        }
        if (combo != nullptr) combo->setEditText(shown);
    }
}

// The widest text that each result control shows for any date the converter converts, in
// that control's font; the dialog then converts each of those dates.
TEST_F(ConverterTest, EveryTextFitsItsControl) {
    std::vector<GregorianDate> widest;
    HWND dialog, box;
    std::size_t at = 0;
    auto findWidest = [&] {
        const UINT ids[] = {WeekdayText, HijriText,       SolarHijriText,
                            StarText,    LocalSeasonText, SeasonText};
        std::vector<QFontMetrics> metrics;
        for (const UINT id : ids)
            metrics.emplace_back(WidgetOf(GetDlgItem(dialog, id))->font());
        std::vector<int> widths(std::size(ids), -1);
        widest.assign(std::size(ids), GregorianDate{});
        for (std::int16_t year = FirstYear; year <= LastYear; ++year) {
            for (std::int16_t month = 1; month <= 12; ++month) {
                for (std::int16_t day = 1; day <= MonthLength(year, month); ++day) {
                    const Results r = ResultsOf({year, month, day});
                    const std::string* texts[] = {&r.weekday, &r.hijri,       &r.solarHijri,
                                                  &r.star,    &r.localSeason, &r.season};
                    for (std::size_t i = 0; i < std::size(ids); ++i) {
                        const int width =
                            metrics[i].horizontalAdvance(QString::fromStdString(*texts[i]));
                        if (width > widths[i]) {
                            widths[i] = width;
                            widest[i] = {year, month, day};
                        }
                    }
                }
            }
        }
    };
    std::vector<Steps::Step> all{[&] {
        dialog = ShownDialogWith(DayField);
        if (!dialog) return false;
        ExpectEveryTextFits(dialog);  // the labels, the buttons and the lists' entries
        findWidest();
        return true;
    }};
    for (int i = 0; i < 6; ++i) {
        all.push_back([&] {
            const GregorianDate date = widest[at];
            Type(dialog, DayField, std::to_string(date.day));
            Type(dialog, MonthField,
                 Utf8(ConverterNameSet.GregorianMonthNames[date.month - 1].view()));
            Type(dialog, YearField, std::to_string(date.year));
            PressEnter(dialog);
            return true;
        });
        all.push_back([&] {
            if (Shown(dialog) != ResultsOf(widest[at])) return false;
            SCOPED_TRACE(testing::Message()
                         << widest[at].year << '-' << widest[at].month << '-' << widest[at].day);
            ExpectEveryTextFits(dialog);
            ++at;
            return true;
        });
    }
    all.push_back([&] {
        PostMessage(dialog, WM_COMMAND, AboutButton, 0);
        return true;
    });
    all.push_back([&] {
        box = ShownDialogWith(AboutOkButton);
        if (!box) return false;
        ExpectEveryTextFits(box);
        PostMessage(box, WM_COMMAND, AboutOkButton, 0);
        return true;
    });
    all.push_back([&] {
        if (ShownDialogWith(AboutOkButton)) return false;
        PostMessage(dialog, WM_COMMAND, EndButton, 0);
        return true;
    });
    Steps steps(all);
    RunDialog();
}

}  // namespace
}  // namespace vancal
