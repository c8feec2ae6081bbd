// The companion's settings dialog.
#include "desk/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>
#include <string>
#include <type_traits>

#include "desk/autostart.h"
#include "desk/companion.h"
#include "desk/desk_texts.h"
#include "desk/desk_words.h"
#include "desk/prayer_sound.h"
#include "desk/sound_file_choice.h"
#include "desk/sound_trial.h"
#include "texts/calendar_words.h"

namespace desk {
namespace {

QString CityLine(const Site& site) {
    return Translated(CityLabel) + QLatin1Char(' ') + QString::fromStdString(SiteName(site));
}

// Room for the title in the window manager's frame: its text in a bold face, as frames
// draw it, and the icon and three buttons frames put beside it.
int TitleRoom(const QDialog& dialog) {
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(dialog.windowTitle()) + 6 * metrics.height();
}

// A control of a row, named for a screen reader by its column and its time. A combo box is
// read by its value, so it tells them in its description too.
template <typename Control>
Control* Named(Control* control, const QString& column, const QString& prayer) {
    const QString name = column + QStringLiteral(": ") + prayer;
    control->setAccessibleName(name);
    if constexpr (std::is_same_v<Control, QComboBox>) control->setAccessibleDescription(name);
    return control;
}

QSpinBox* NumberBox(int low, int high, int value) {
    auto* box = new QSpinBox;
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

QString FileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName();
}

// One time of the day: its controls, and the file of its own sound.
struct PrayerRow {
    QCheckBox* remind;
    QSpinBox* lead;
    QSpinBox* adjust;
    QComboBox* sound;
    QPushButton* tryIt;
    std::string file;
    int shownSound;  // the sound before the file dialog, to go back to when it is cancelled
};

// The choice of an adhan file below the table: its name, or the word of what plays without.
struct AdhanFile {
    QLabel* name;
    QPushButton* choose;
    QPushButton* clear;
    std::string file;
    QString without;

    void Show() {
        name->setText(file.empty() ? without : FileName(file));
        clear->setEnabled(!file.empty());
    }
};

class Dialog {
  public:
    Dialog(const Site& site, const DeskSettings& settings, const ClockWatch& watch);
    bool Run();

  private:
    void AddPrayerTable(QVBoxLayout* layout);
    void AddFileRow(QFormLayout* form, AdhanFile& adhan, const QString& label,
                    const std::string& file, const QString& without);
    void SoundChosen(PrayerRow& row, int index);
    void ShowOwnFile(PrayerRow& row);
    DeskSettings Shown() const;

    const Site& site_;
    const DeskSettings& settings_;
    const ClockWatch& watch_;
    QDialog dialog_;
    QCheckBox* reminders_ = nullptr;
    std::array<PrayerRow, PrayerCount> rows_{};
    AdhanFile adhan_{}, fajrAdhan_{};
    QSpinBox* volume_ = nullptr;
    QSpinBox* snooze_ = nullptr;
    QSpinBox* silence_ = nullptr;
    QSpinBox* friday_ = nullptr;
    QSpinBox* imsak_ = nullptr;
    QCheckBox* suhoor_ = nullptr;
    QSpinBox* suhoorLead_ = nullptr;
    QCheckBox* twentyFour_ = nullptr;
    QCheckBox* autostart_ = nullptr;
    bool autostartWas_ = false;
    SoundTrial trial_;
};

Dialog::Dialog(const Site& site, const DeskSettings& settings, const ClockWatch& watch)
    : site_(site), settings_(settings), watch_(watch) {
    dialog_.setObjectName(QStringLiteral("settings"));
    dialog_.setLayoutDirection(TextsDirection());
    // The figures are written as the user's locale writes them, not as the companion's own
    // Arabic locale would.
    dialog_.setLocale(QLocale::system());
    dialog_.setWindowTitle(Translated(SettingsTitle));
    auto* layout = new QVBoxLayout(&dialog_);

    auto* city = new QLabel(CityLine(site_));
    // A place's name may run to a line of its own; it wraps rather than widening the dialog.
    city->setWordWrap(true);
    // Queued, so that the companion has read the new site by the time the line is written,
    // whichever of the two heard the watch first.
    QObject::connect(
        &watch_, &ClockWatch::SettingsChanged, city,
        [city, this] { city->setText(CityLine(site_)); }, Qt::QueuedConnection);
    auto* changeCity = new QPushButton(Translated(ChangeCityText));
    QObject::connect(changeCity, &QPushButton::clicked, &dialog_,
                     [] { StartProgram(QStringLiteral("vancal"), {QStringLiteral("/c")}); });
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(city, 1);
    cityRow->addWidget(changeCity);
    layout->addLayout(cityRow);

    reminders_ = new QCheckBox(Translated(RemindEveryPrayer));
    reminders_->setChecked(settings_.reminders);
    layout->addWidget(reminders_);
    AddPrayerTable(layout);

    auto* form = new QFormLayout;
    AddFileRow(form, adhan_, Translated(AdhanFileLabel), settings_.adhanFile,
               Translated(NoAdhanFileText));
    AddFileRow(form, fajrAdhan_, Translated(FajrAdhanFileLabel), settings_.fajrAdhanFile,
               Translated(NoFajrAdhanFileText));
    volume_ = NumberBox(0, MaxVolume, settings_.volume);
    volume_->setSuffix(QStringLiteral(" %"));
    form->addRow(Translated(VolumeLabel), volume_);
    snooze_ = NumberBox(MinSnoozeMinutes, MaxSnoozeMinutes, settings_.snoozeMinutes);
    form->addRow(Translated(SnoozeLabel), snooze_);
    silence_ = NumberBox(0, MaxSilenceMinutes, settings_.silenceMinutes);
    silence_->setSpecialValueText(Translated(NoSilenceText));
    form->addRow(Translated(SilenceLabel), silence_);
    friday_ = NumberBox(0, MaxMinutesBefore, settings_.fridayMinutesBefore);
    form->addRow(Translated(FridayLabel), friday_);
    imsak_ = NumberBox(0, MaxImsakMinutes, settings_.imsakMinutes);
    form->addRow(Translated(ImsakLabel), imsak_);
    suhoor_ = new QCheckBox(Translated(SuhoorText));
    suhoor_->setChecked(settings_.suhoorReminder);
    form->addRow(suhoor_);
    suhoorLead_ = NumberBox(0, MaxMinutesBefore, settings_.suhoorMinutesBefore);
    form->addRow(Translated(SuhoorLeadLabel), suhoorLead_);
    suhoorLead_->setEnabled(settings_.suhoorReminder);
    QObject::connect(suhoor_, &QCheckBox::toggled, suhoorLead_, &QWidget::setEnabled);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    layout->addLayout(form);

    twentyFour_ = new QCheckBox(Translated(TwentyFourHourText));
    twentyFour_->setChecked(settings_.hourClock == HourClock::TwentyFour);
    layout->addWidget(twentyFour_);
    autostart_ = new QCheckBox(Translated(AutostartText));
    autostartWas_ = AutostartEnabled();
    autostart_->setChecked(autostartWas_);
    layout->addWidget(autostart_);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Translated(SaveText), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Translated(CancelText), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog_, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog_, &QDialog::reject);
    layout->addWidget(buttons);
    layout->addStrut(TitleRoom(dialog_));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The six rows under their headings; the layout's direction puts the name at the right.
// Widgets are made row by row, so Tab goes along a row and then to the next.
void Dialog::AddPrayerTable(QVBoxLayout* layout) {
    auto* grid = new QGridLayout;
    const QString columns[] = {Translated(PrayerColumn), Translated(RemindColumn),
                               Translated(LeadColumn),   Translated(AdjustColumn),
                               Translated(SoundColumn),  Translated(TryColumn)};
    for (int c = 0; c < static_cast<int>(std::size(columns)); ++c) {
        auto* heading = new QLabel(columns[c]);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        grid->addWidget(heading, 0, c);
    }
    for (int p = 0; p < PrayerCount; ++p) {
        const PrayerSettings& each = settings_.prayers[static_cast<std::size_t>(p)];
        PrayerRow& row = rows_[static_cast<std::size_t>(p)];
        const QString prayer = QString::fromStdString(vancal::PrayerWord(p));
        row.remind = Named(new QCheckBox, columns[1], prayer);
        row.remind->setChecked(each.remind);
        row.lead = Named(NumberBox(0, MaxMinutesBefore, each.minutesBefore), columns[2], prayer);
        row.adjust = Named(NumberBox(-MaxAdjustMinutes, MaxAdjustMinutes, each.adjustMinutes),
                           columns[3], prayer);
        row.sound = Named(new QComboBox, columns[4], prayer);
        // By SoundChoice.
        for (const QString& text : {Translated(NoSoundText), Translated(ChimeText),
                                    Translated(AdhanText), Translated(OwnFileText)})
            row.sound->addItem(text);
        row.file = each.soundFile;
        row.shownSound = static_cast<int>(each.sound);
        row.sound->setCurrentIndex(row.shownSound);
        ShowOwnFile(row);
        QObject::connect(row.sound, &QComboBox::activated, &dialog_,
                         [this, &row](int index) { SoundChosen(row, index); });
        row.tryIt = new QPushButton;
        SoundTrial::Label(row.tryIt, prayer, false);
        row.tryIt->setAutoDefault(false);
        QObject::connect(row.tryIt, &QPushButton::clicked, &dialog_, [this, &row, p, prayer] {
            const DeskSettings shown = Shown();
            trial_.Press(row.tryIt, prayer, SoundFileOf(shown, p), shown.volume);
        });
        auto* name = new QLabel(prayer);
        name->setBuddy(row.remind);
        grid->addWidget(name, p + 1, 0);
        grid->addWidget(row.remind, p + 1, 1, Qt::AlignCenter);
        grid->addWidget(row.lead, p + 1, 2);
        grid->addWidget(row.adjust, p + 1, 3);
        grid->addWidget(row.sound, p + 1, 4);
        grid->addWidget(row.tryIt, p + 1, 5);
    }
    layout->addLayout(grid);
}

void Dialog::AddFileRow(QFormLayout* form, AdhanFile& adhan, const QString& label,
                        const std::string& file, const QString& without) {
    adhan.file = file;
    adhan.without = without;
    adhan.name = new QLabel;
    adhan.choose = new QPushButton(Translated(ChooseFileText));
    adhan.choose->setAccessibleName(label + QLatin1Char(' ') + Translated(ChooseFileText));
    adhan.choose->setAutoDefault(false);
    adhan.clear = new QPushButton(Translated(ClearFileText));
    adhan.clear->setAccessibleName(label + QLatin1Char(' ') + Translated(ClearFileText));
    adhan.clear->setAutoDefault(false);
    adhan.Show();
    QObject::connect(adhan.choose, &QPushButton::clicked, &dialog_, [this, &adhan] {
        if (std::optional<std::string> chosen = ChooseSoundFile(&dialog_, adhan.file)) {
            adhan.file = std::move(*chosen);
            adhan.Show();
        }
    });
    QObject::connect(adhan.clear, &QPushButton::clicked, &dialog_, [&adhan] {
        adhan.file.clear();
        adhan.Show();
        adhan.choose->setFocus();
    });
    auto* line = new QHBoxLayout;
    line->addWidget(adhan.name, 1);
    line->addWidget(adhan.choose);
    line->addWidget(adhan.clear);
    form->addRow(label, line);
}

// A file of one's own is asked for each time it is chosen, so choosing it again changes it.
void Dialog::SoundChosen(PrayerRow& row, int index) {
    if (index == static_cast<int>(SoundChoice::File)) {
        if (std::optional<std::string> chosen = ChooseSoundFile(&dialog_, row.file)) {
            row.file = std::move(*chosen);
        } else if (row.file.empty()) {
            row.sound->setCurrentIndex(row.shownSound);
            return;
        }
        ShowOwnFile(row);
    }
    row.shownSound = row.sound->currentIndex();
}

void Dialog::ShowOwnFile(PrayerRow& row) {
    const int own = static_cast<int>(SoundChoice::File);
    row.sound->setItemText(own, row.file.empty() ? Translated(OwnFileText) : FileName(row.file));
    row.sound->setItemData(own, QString::fromStdString(row.file), Qt::ToolTipRole);
}

// The settings as the dialog shows them.
DeskSettings Dialog::Shown() const {
    DeskSettings shown = settings_;
    shown.reminders = reminders_->isChecked();
    for (int p = 0; p < PrayerCount; ++p) {
        const PrayerRow& row = rows_[static_cast<std::size_t>(p)];
        PrayerSettings& each = shown.prayers[static_cast<std::size_t>(p)];
        each.remind = row.remind->isChecked();
        each.minutesBefore = row.lead->value();
        each.adjustMinutes = row.adjust->value();
        each.sound = static_cast<SoundChoice>(row.sound->currentIndex());
        each.soundFile = row.file;
    }
    shown.adhanFile = adhan_.file;
    shown.fajrAdhanFile = fajrAdhan_.file;
    shown.volume = volume_->value();
    shown.snoozeMinutes = snooze_->value();
    shown.silenceMinutes = silence_->value();
    shown.fridayMinutesBefore = friday_->value();
    shown.imsakMinutes = imsak_->value();
    shown.suhoorReminder = suhoor_->isChecked();
    shown.suhoorMinutesBefore = suhoorLead_->value();
    shown.hourClock = twentyFour_->isChecked() ? HourClock::TwentyFour : HourClock::Twelve;
    return shown;
}

bool Dialog::Run() {
    const bool saved = dialog_.exec() == QDialog::Accepted;
    trial_.Stop();
    if (!saved) return false;
    const DeskSettings chosen = Shown();
    bool stored = true;
    if (!(chosen == settings_) && !WriteDeskSettings(chosen)) {
        QMessageBox::warning(nullptr, Translated(SettingsTitle), Translated(SaveFailedText));
        stored = false;
    }
    std::string error;
    if (autostart_->isChecked() != autostartWas_ &&
        !SetAutostart(autostart_->isChecked(),
                      QCoreApplication::applicationFilePath().toStdString(), error)) {
        QMessageBox::warning(
            nullptr, Translated(SettingsTitle),
            Translated(AutostartFailedText) + QLatin1Char('\n') + QString::fromStdString(error));
    }
    return stored;
}

}  // namespace

bool RunSettingsDialog(const Site& site, const DeskSettings& settings, const ClockWatch& watch) {
    Dialog dialog(site, settings, watch);
    return dialog.Run();
}

}  // namespace desk
