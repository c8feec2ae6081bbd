// The companion's settings dialog.
#include "desk/settings_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>

#include "desk/autostart.h"
#include "desk/companion.h"
#include "desk/desk_texts.h"
#include "desk/desk_words.h"

namespace desk {
namespace {

QString CityLine(const Site& site) {
    return Words(CityLabel) + QLatin1Char(' ') + QString::fromStdString(SiteName(site));
}

// Room for the title in the window manager's frame: its text in a bold face, as frames
// draw it, and the icon and three buttons frames put beside it.
int TitleRoom(const QDialog& dialog) {
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(dialog.windowTitle()) + 6 * metrics.height();
}

}  // namespace

bool RunSettingsDialog(const Site& site, const DeskSettings& settings, const ClockWatch& watch) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("settings"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    // The lead's figures are written as the user's locale writes them, not as the
    // companion's own Arabic locale would.
    dialog.setLocale(QLocale::system());
    dialog.setWindowTitle(Words(SettingsTitle));

    auto* city = new QLabel(CityLine(site));
    // A place's name may run to a line of its own; it wraps rather than widening the dialog.
    city->setWordWrap(true);
    // Queued, so that the companion has read the new site by the time the line is written,
    // whichever of the two heard the watch first.
    QObject::connect(
        &watch, &ClockWatch::SettingsChanged, city,
        [city, &site] { city->setText(CityLine(site)); }, Qt::QueuedConnection);
    auto* changeCity = new QPushButton(Words(ChangeCityText));
    QObject::connect(changeCity, &QPushButton::clicked, &dialog,
                     [] { StartProgram(QStringLiteral("vancal"), {QStringLiteral("/c")}); });
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(city, 1);
    cityRow->addWidget(changeCity);

    auto* reminders = new QCheckBox(Words(RemindEveryPrayer));
    reminders->setChecked(settings.reminders);
    auto* minutes = new QSpinBox;
    minutes->setRange(0, MaxMinutesBefore);
    minutes->setValue(settings.prayers[0].minutesBefore);
    const auto nounAfter = [minutes](int value) {
        minutes->setSuffix(QLatin1Char(' ') + QString::fromStdString(MinutesAfterNumber(value)));
    };
    nounAfter(settings.prayers[0].minutesBefore);
    QObject::connect(minutes, &QSpinBox::valueChanged, &dialog, nounAfter);
    minutes->setSpecialValueText(Words(AtPrayerTime));
    auto* minutesRow = new QFormLayout;
    minutesRow->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    minutesRow->addRow(Words(MinutesBeforeLabel), minutes);
    auto* sound = new QCheckBox(Words(SoundText));
    sound->setChecked(settings.prayers[0].sound != SoundChoice::None);
    auto* twentyFour = new QCheckBox(Words(TwentyFourHourText));
    twentyFour->setChecked(settings.hourClock == HourClock::TwentyFour);
    auto* autostart = new QCheckBox(Words(AutostartText));
    const bool autostartWas = AutostartEnabled();
    autostart->setChecked(autostartWas);
    const auto follow = [minutes, sound](bool on) {
        minutes->setEnabled(on);
        sound->setEnabled(on);
    };
    QObject::connect(reminders, &QCheckBox::toggled, &dialog, follow);
    follow(settings.reminders);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Words(SaveText), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Words(CancelText), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(cityRow);
    layout->addWidget(reminders);
    layout->addLayout(minutesRow);
    layout->addWidget(sound);
    layout->addWidget(twentyFour);
    layout->addWidget(autostart);
    layout->addWidget(buttons);
    layout->addStrut(TitleRoom(dialog));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (dialog.exec() != QDialog::Accepted) return false;
    DeskSettings chosen = settings;
    chosen.reminders = reminders->isChecked();
    for (int prayer = 0; prayer < PrayerCount; ++prayer) {
        if (prayer == SunriseIndex) continue;
        PrayerSettings& each = chosen.prayers[static_cast<std::size_t>(prayer)];
        each.minutesBefore = minutes->value();
        each.sound = sound->isChecked() ? SoundChoice::Chime : SoundChoice::None;
    }
    chosen.hourClock = twentyFour->isChecked() ? HourClock::TwentyFour : HourClock::Twelve;
    bool stored = true;
    if (!(chosen == settings) && !WriteDeskSettings(chosen)) {
        QMessageBox::warning(nullptr, Words(SettingsTitle), Words(SaveFailedText));
        stored = false;
    }
    std::string error;
    if (autostart->isChecked() != autostartWas &&
        !SetAutostart(autostart->isChecked(), QCoreApplication::applicationFilePath().toStdString(),
                      error)) {
        QMessageBox::warning(
            nullptr, Words(SettingsTitle),
            Words(AutostartFailedText) + QLatin1Char('\n') + QString::fromStdString(error));
    }
    return stored;
}

}  // namespace desk
