// The usual method of each country the table names.
#include "site/country_method.h"

#include <algorithm>
#include <iterator>

namespace vancal {
namespace {

using world::Method;

struct CountryMethod {
    std::string_view code;
    Method method;
};

// By country code, A to Z. The Gulf states keep their own authorities' methods, as Malaysia
// and Indonesia do theirs; Brunei takes Singapore's, whose angles (Fajr 20°, Isha 18°) its
// authority shares. Britain and Ireland take the Moonsighting Committee's: from 48.5°N
// twilight at 18° lasts all night for weeks around midsummer, and the committee's seasonal
// times were drawn up for these latitudes and are what many of their mosques' timetables
// follow. The rest of Europe, like every country not named, takes the Muslim World League's,
// the method most European timetables and programs start from.
// clang-format off
constexpr CountryMethod Countries[] = {
    {"AE", Method::Dubai},
    {"AF", Method::Karachi},
    {"BD", Method::Karachi},
    {"BN", Method::Singapore},
    {"CA", Method::NorthAmerica},
    {"EG", Method::Egyptian},
    {"GB", Method::MoonsightingCommittee},
    {"ID", Method::Kemenag},
    {"IE", Method::MoonsightingCommittee},
    {"IN", Method::Karachi},
    {"IR", Method::Tehran},
    {"KW", Method::Kuwait},
    {"MY", Method::Jakim},
    {"PK", Method::Karachi},
    {"QA", Method::Qatar},
    {"SA", Method::UmmAlQura},
    {"SG", Method::Singapore},
    {"TR", Method::Turkey},
    {"US", Method::NorthAmerica},
};
// clang-format on

consteval bool SortedAndUnique() {
    for (std::size_t i = 1; i < std::size(Countries); ++i) {
        if (!(Countries[i - 1].code < Countries[i].code)) return false;
    }
    return true;
}
static_assert(SortedAndUnique(), "the rows are in the order of their codes, each code once");

}  // namespace

world::Method UsualMethodIn(std::string_view countryCode) noexcept {
    const auto* row = std::lower_bound(
        std::begin(Countries), std::end(Countries), countryCode,
        [](const CountryMethod& a, std::string_view code) { return a.code < code; });
    return row != std::end(Countries) && row->code == countryCode ? row->method
                                                                  : Method::MuslimWorldLeague;
}

}  // namespace vancal
