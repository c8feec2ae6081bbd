// The city database's place list, read from a file whole under a bound on its size, then
// parsed. A file over the bound is refused, one within it read byte for byte; a list is
// refused with a reason or gives only cities that can be used: a name, coordinates in range,
// a zone, each text within the reader's bound and in UTF-8.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "places/data_file.h"
#include "places/locations_file.h"
#include "places/name_key.h"
#include "test_support/config_directory.h"

namespace {

constexpr std::size_t MaxTextBytes = 1024;  // the reader's bound on one text of the list

test_support::ConfigDirectory* scratch = nullptr;

bool IsText(const std::string& text) {
    return text.size() <= MaxTextBytes && places::IsUtf8(text);
}

void CheckList(const places::LocationsList& list) {
    FUZZ_CHECK(!list.cities.empty());
    for (const places::LocationsCity& city : list.cities) {
        FUZZ_CHECK(!city.name.empty() && !city.zone.empty());
        FUZZ_CHECK(std::isfinite(city.latitude) && std::abs(city.latitude) <= 90);
        FUZZ_CHECK(std::isfinite(city.longitude) && std::abs(city.longitude) <= 180);
        for (const std::string* text :
             {&city.name, &city.nameContext, &city.country, &city.countryContext, &city.countryCode,
              &city.state, &city.stateContext, &city.zone}) {
            FUZZ_CHECK(IsText(*text));
        }
    }
    for (const std::string& why : list.skipped)
        FUZZ_CHECK(why.find("line") != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scratch = new test_support::ConfigDirectory;
    std::atexit([] { delete scratch; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (scratch->Path() / "Locations.xml").string();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string contents, error;
    FUZZ_CHECK(places::ReadDataFile(path, size, contents, error) == places::ReadResult::Read);
    FUZZ_CHECK(contents == fuzz::Text(data, size));
    if (size > 0) {
        std::string cut, why;
        FUZZ_CHECK(places::ReadDataFile(path, size - 1, cut, why) == places::ReadResult::Failed);
        FUZZ_CHECK(!why.empty() && why.find('\n') == std::string::npos);
    }

    const std::optional<places::LocationsList> list = places::ParseLocations(contents, error);
    if (list) {
        CheckList(*list);
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
