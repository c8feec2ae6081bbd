// The companion's menu and dialog texts, in English as the code writes them; each is shown
// through Translated, in the user's language (Arabic by default).
#pragma once

#include <string_view>

#include "desk/translated.h"

namespace desk {

using vancal::TrLater;

inline constexpr std::string_view ShowCardText = TrLater("Show the card");
inline constexpr std::string_view ConverterText = TrLater("Date converter");
inline constexpr std::string_view QiblaText = TrLater("Qibla");
inline constexpr std::string_view LocateText = TrLater("Find my location");
inline constexpr std::string_view SettingsText = TrLater("Settings...");
inline constexpr std::string_view RemindersText = TrLater("Remind me of the prayer times");
inline constexpr std::string_view QuitText = TrLater("Quit");

inline constexpr std::string_view SettingsTitle = TrLater("Desk calendar settings");
inline constexpr std::string_view CityLabel = TrLater("City:");
inline constexpr std::string_view ChangeCityText = TrLater("Change the city...");
inline constexpr std::string_view RemindEveryPrayer = TrLater("Remind me at every prayer");
inline constexpr std::string_view TwentyFourHourText = TrLater("Times on the 24-hour clock");
inline constexpr std::string_view AutostartText = TrLater("Start with the session");
inline constexpr std::string_view SaveText = TrLater("Save");
inline constexpr std::string_view CancelText = TrLater("Cancel");
inline constexpr std::string_view SaveFailedText = TrLater("The settings could not be saved.");
inline constexpr std::string_view AutostartFailedText =
    TrLater("Starting with the session could not be changed.");

// The table of the six times: its column headings, each also the first half of the name a
// screen reader gives a row's control ("Remind: Fajr").
inline constexpr std::string_view PrayerColumn = TrLater("Time");
inline constexpr std::string_view RemindColumn = TrLater("Remind");
inline constexpr std::string_view LeadColumn = TrLater("Minutes before");
inline constexpr std::string_view AdjustColumn = TrLater("Adjust by minutes");
inline constexpr std::string_view SoundColumn = TrLater("Sound");
inline constexpr std::string_view TryColumn = TrLater("Try the sound");
// The sounds a time may have, in the order of SoundChoice.
inline constexpr std::string_view NoSoundText = TrLater("No sound");
inline constexpr std::string_view ChimeText = TrLater("Chime");
inline constexpr std::string_view AdhanText = TrLater("Adhan");
inline constexpr std::string_view OwnFileText = TrLater("A file of your choice...");
inline constexpr std::string_view TryText = TrLater("Try");
inline constexpr std::string_view StopText = TrLater("Stop");

inline constexpr std::string_view AdhanFileLabel = TrLater("Adhan file:");
inline constexpr std::string_view FajrAdhanFileLabel = TrLater("Fajr adhan:");
inline constexpr std::string_view ChooseFileText = TrLater("Choose...");
inline constexpr std::string_view ClearFileText = TrLater("No file");
inline constexpr std::string_view NoAdhanFileText =
    TrLater("No file is chosen, so the chime is heard instead");
inline constexpr std::string_view NoFajrAdhanFileText =
    TrLater("No file is chosen, so the other prayers' adhan is heard");
inline constexpr std::string_view ChooseSoundTitle = TrLater("Choose a sound file");
inline constexpr std::string_view SoundFilesFilter = TrLater("Sound files");
inline constexpr std::string_view UnusableFileText =
    TrLater("This file will not do as a sound: it must be a file that can be read.");
inline constexpr std::string_view VolumeLabel = TrLater("Volume:");
inline constexpr std::string_view SnoozeLabel = TrLater("Snooze by minutes:");
inline constexpr std::string_view SilenceLabel = TrLater("Quiet after the time comes, minutes:");
inline constexpr std::string_view NoSilenceText = TrLater("No quiet");
inline constexpr std::string_view FridayLabel = TrLater("Remind me of Friday, minutes before:");
inline constexpr std::string_view ImsakLabel = TrLater("Imsak before Fajr, minutes:");
inline constexpr std::string_view SuhoorText = TrLater("Remind me of suhoor in Ramadan");
inline constexpr std::string_view SuhoorLeadLabel = TrLater("Minutes before Imsak:");

}  // namespace desk
