// The place dialog: search the city database, pick a result, a method, a madhab and the
// place's elevation.
#include "saver/place_dialog.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "places/place_database.h"
#include "platform/base/cp1256.h"
#include "platform/location/geoclue_client.h"
#include "platform/scrnsave/scrnsave.h"
#include "resources/saver/dialogs.h"
#include "site/country_method.h"
#include "site/zone_place.h"
#include "texts/method_labels.h"

namespace vancal {

using namespace platform;

namespace {

// clang-format off
constexpr Cp1256Text<32> MadhabLabels[2] = {
    /* shafi */  u8"ظل المثل (الجمهور)",
    /* hanafi */ u8"ظل المثلين (الحنفي)",
};
// clang-format on

constexpr Cp1256Text NoPlaces{u8"تعذر قراءة قائمة المدن"};
constexpr Cp1256Text NothingFound{u8"لا توجد مدينة بهذا الاسم"};
constexpr Cp1256Text PickOne{u8"اختر مدينة من القائمة"};
constexpr Cp1256Text BadElevation{u8"الارتفاع بالأمتار من 0 إلى 9000"};

// The most results the list shows: a name common to many places still fits a glance.
constexpr std::size_t MostResults = 50;
// The most characters the search field takes.
constexpr int SearchLength = 60;
// The most characters the elevation field takes: "9000" with a fraction.
constexpr int ElevationLength = 8;
// How long the location service may take to say where the machine is.
constexpr std::chrono::seconds LocationWait{20};

// The dialog's state while it runs: one dialog at a time. Each opening starts from a fresh
// one; only the loaded database outlives it, since reading it again would cost time and
// give the same places.
struct PlaceDialogState {
    std::optional<PrayerPlace> current;  // what it opens on
    std::optional<PrayerPlace> chosen;   // what OK took
    std::optional<places::PlaceDatabase> database;
    std::vector<places::Place> results;  // the list's lines, in order
    std::string searched;                // the text the results are of
};
PlaceDialogState state;

// Makes the state a fresh one that opens on `current`, keeping the loaded database.
void Reset(std::optional<PrayerPlace> current) {
    std::optional<places::PlaceDatabase> database = std::move(state.database);
    state = PlaceDialogState{};
    state.current = std::move(current);
    state.database = std::move(database);
}

// The elevation field's metres: empty is the sea; else digits with at most one point, 0 to
// the highest elevation, and nothing more. Nothing for any other text.
std::optional<double> ElevationOf(HWND dialog) {
    char text[ElevationLength + 2];
    const int length = GetDlgItemText(dialog, IdcElevationField, text, sizeof text);
    if (length <= 0) return 0.0;
    const char* const end = text + length;
    if (std::find_if(static_cast<const char*>(text), end,
                     [](char c) { return c != '.' && (c < '0' || c > '9'); }) != end)
        return std::nullopt;
    double metres = 0;
    const auto [stop, error] = std::from_chars(text, end, metres, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !(metres <= world::MaxElevation))
        return std::nullopt;
    return metres;
}

// The text the elevation field opens with: nothing at sea level.
std::string ElevationText(double metres) {
    if (!(metres > 0)) return {};
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, metres);
    return std::string(text, end);
}

void Say(HWND dialog, const char* text) {
    MessageBox(dialog, text, screenSaver.program->title,
               MB_OK | MB_ICONEXCLAMATION | MB_RTLREADING);
}

std::string SearchText(HWND dialog) {
    char text[SearchLength * 4 + 1];
    GetDlgItemText(dialog, IdcPlaceSearch, text, sizeof text);
    return text;
}

// The database, read at the first search; false after saying why it cannot be read.
bool LoadDatabase(HWND dialog) {
    if (state.database) return true;
    std::string error;
    state.database = places::PlaceDatabase::Load(places::InstalledPlaceFiles(), error);
    if (!state.database) Say(dialog, NoPlaces.c_str());
    return state.database.has_value();
}

// Fills the result list from the search field; false after saying why when nothing is found.
bool Search(HWND dialog) {
    state.searched = SearchText(dialog);
    state.results.clear();
    SendDlgItemMessage(dialog, IdcPlaceList, LB_RESETCONTENT, 0, 0);
    if (!LoadDatabase(dialog)) return false;
    for (const places::Place* place : state.database->Search(state.searched, MostResults)) {
        state.results.push_back(*place);
        // The country tells apart the places of one name.
        const std::string line =
            place->country.empty() ? place->name : place->name + "، " + place->country;
        SendDlgItemMessage(dialog, IdcPlaceList, LB_ADDSTRING, 0, line.c_str());
    }
    if (state.results.empty()) {
        Say(dialog, NothingFound.c_str());
        SetFocus(GetDlgItem(dialog, IdcPlaceSearch));
        return false;
    }
    // The result that is the place the dialog opened on, else the best.
    std::size_t selected = 0;
    for (std::size_t i = 0; i < state.results.size() && state.current; ++i) {
        const places::Place& place = state.results[i];
        if (place.latitude == state.current->position.latitude &&
            place.longitude == state.current->position.longitude)
            selected = i;
    }
    SendDlgItemMessage(dialog, IdcPlaceList, LB_SETCURSEL, selected, 0);
    return true;
}

// Asks the desktop's location service where the machine is, and lists the database's city
// nearest its answer, selected, with its country's usual method; or says why there is none.
void FindMyPlace(HWND dialog) {
    const platform::GeoClueAnswer answer = platform::AskGeoClue(LocationWait);
    if (answer.result != platform::GeoClueAnswer::Result::Found) {
        Say(dialog, platform::NoLocationText(answer.result));
        return;
    }
    if (!LoadDatabase(dialog)) return;
    const places::Place* nearest =
        NearestPlace(*state.database, {answer.position.latitude, answer.position.longitude});
    if (nearest == nullptr) return;
    const places::Place found = *nearest;
    SetDlgItemText(dialog, IdcPlaceSearch, found.name.c_str());
    if (!Search(dialog)) return;
    for (std::size_t i = 0; i < state.results.size(); ++i) {
        if (state.results[i] == found) SendDlgItemMessage(dialog, IdcPlaceList, LB_SETCURSEL, i, 0);
    }
    SendDlgItemMessage(dialog, IdcMethodList, CB_SETCURSEL,
                       static_cast<WPARAM>(UsualMethodIn(found.countryCode)), 0);
    SetFocus(GetDlgItem(dialog, IdcPlaceList));
}

void OnInit(HWND dialog) {
    Reset(std::move(state.current));
    SendDlgItemMessage(dialog, IdcPlaceSearch, EM_LIMITTEXT, SearchLength, 0);
    SendDlgItemMessage(dialog, IdcElevationField, EM_LIMITTEXT, ElevationLength, 0);
    for (const auto& label : MethodLabels)
        SendDlgItemMessage(dialog, IdcMethodList, CB_ADDSTRING, 0, label.c_str());
    for (const auto& label : MadhabLabels)
        SendDlgItemMessage(dialog, IdcMadhabList, CB_ADDSTRING, 0, label.c_str());
    const PrayerPlace defaults{};
    const PrayerPlace& shown = state.current ? *state.current : defaults;
    SendDlgItemMessage(dialog, IdcMethodList, CB_SETCURSEL, static_cast<WPARAM>(shown.method), 0);
    SendDlgItemMessage(dialog, IdcMadhabList, CB_SETCURSEL, static_cast<WPARAM>(shown.madhab), 0);
    if (state.current) {
        SetDlgItemText(dialog, IdcElevationField,
                       ElevationText(state.current->position.elevation).c_str());
        SetDlgItemText(dialog, IdcPlaceSearch, state.current->name.c_str());
        Search(dialog);
    }
    SetFocus(GetDlgItem(dialog, IdcPlaceSearch));
}

// OK takes the selected result; Enter in the search field, with its text not yet searched,
// searches instead.
void OnOk(HWND dialog) {
    if (GetFocus() == GetDlgItem(dialog, IdcPlaceSearch) && SearchText(dialog) != state.searched) {
        Search(dialog);
        return;
    }
    const LRESULT row = SendDlgItemMessage(dialog, IdcPlaceList, LB_GETCURSEL, 0, 0);
    if (row < 0 || static_cast<std::size_t>(row) >= state.results.size()) {
        Say(dialog, PickOne.c_str());
        SetFocus(GetDlgItem(dialog, state.results.empty() ? IdcPlaceSearch : IdcPlaceList));
        return;
    }
    const places::Place& place = state.results[static_cast<std::size_t>(row)];
    const LRESULT method = SendDlgItemMessage(dialog, IdcMethodList, CB_GETCURSEL, 0, 0);
    const LRESULT madhab = SendDlgItemMessage(dialog, IdcMadhabList, CB_GETCURSEL, 0, 0);
    const std::optional<double> elevation = ElevationOf(dialog);
    if (!elevation) {
        Say(dialog, BadElevation.c_str());
        SetFocus(GetDlgItem(dialog, IdcElevationField));
        return;
    }
    // The database has no heights: the field's, which opens on the stored place's.
    PrayerPlace chosen{place.name, {place.latitude, place.longitude, *elevation}, place.zone};
    if (method >= 0 && method < world::MethodCount)
        chosen.method = static_cast<world::Method>(method);
    if (madhab == 1) chosen.madhab = world::Madhab::Hanafi;
    state.chosen = std::move(chosen);
    EndDialog(dialog, 1);
}

}  // namespace

std::optional<PrayerPlace> ChoosePlace(HWND owner, const std::optional<PrayerPlace>& current) {
    Reset(current);
    const int result = DialogBox(screenSaver.instance, PlaceDialogTemplate, owner, PLACEDIALOGPROC);
    std::optional<PrayerPlace> chosen = result == 1 ? std::move(state.chosen) : std::nullopt;
    // Nothing of this opening is left for the next, however that one is opened.
    Reset(std::nullopt);
    return chosen;
}

std::int16_t PLACEDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            OnInit(dialog);
            return 0;  // the focus is on the search field
        case WM_COMMAND:
            switch (wParam) {
                case IdcPlaceFind:
                    Search(dialog);
                    break;
                case IdcPlaceLocate:
                    FindMyPlace(dialog);
                    break;
                case IdcPlaceOk:
                    OnOk(dialog);
                    break;
                case IdcPlaceCancel:
                case IDCANCEL:  // Esc and the frame's close: nothing here is lost by them
                    EndDialog(dialog, 0);
                    break;
                default:
                    break;  // the lists' notifications, and the cancel of Esc and the frame
            }
            return 1;
        default:
            return 0;
    }
}

}  // namespace vancal
