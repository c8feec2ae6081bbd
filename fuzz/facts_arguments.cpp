// The command line of vancal-facts: its arguments are the input's fields, ended by zero
// bytes. A command line is read whole or refused with exactly one printable error line and
// nothing else; the dates and numbers it holds are read strictly, each one as written or not
// at all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calendar.h"
#include "fuzz/fuzz_check.h"
#include "prayer/prayer_times.h"
#include "tools/facts/dates.h"
#include "tools/facts/facts_cli.h"
#include "tools/facts/options.h"
#include "tools/facts/signed_numbers.h"

namespace {

constexpr std::size_t MaxArguments = 16;

// What a command refused writes: one line of printable text.
bool IsOneErrorLine(const std::string& text) {
    if (text.size() < 2 || text.back() != '\n') return false;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return text.rfind("vancal-facts: ", 0) == 0;
}

std::string IsoText(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

bool IsValidDate(const vancal::GregorianDate& date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= vancal::MonthLength(date.year, date.month);
}

// Each argument as a date, a month and a number on its own.
void CheckValueReaders(std::string_view text) {
    std::string why;
    if (const auto date = facts::ParseDate(text, why)) {
        FUZZ_CHECK(IsValidDate(*date) && !vancal::IsDroppedDay(*date));
        FUZZ_CHECK(IsoText(date->year, date->month, date->day) == text);
    } else {
        FUZZ_CHECK(!why.empty());
    }
    why.clear();
    if (const auto hijri = facts::ParseHijriDate(text, why)) {
        FUZZ_CHECK(vancal::FromHijriDate(*hijri).found);
        FUZZ_CHECK(IsoText(hijri->year, hijri->month, hijri->day) == text);
    } else {
        FUZZ_CHECK(!why.empty());
    }
    for (const bool hijri : {false, true}) {
        why.clear();
        if (const auto month = facts::ParseMonth(text, hijri, why)) {
            FUZZ_CHECK(IsoText(month->year, month->month, 1).substr(0, 7) == text);
        } else {
            FUZZ_CHECK(!why.empty());
        }
    }
    const std::string copy(text);  // strtol and strtod want a terminator
    if (const auto whole = facts::ParseWholeNumber(text)) {
        FUZZ_CHECK(std::strtoll(copy.c_str(), nullptr, 10) == *whole);
    }
    if (const auto decimal = facts::ParseDecimalNumber(text)) {
        FUZZ_CHECK(std::isfinite(*decimal));
        FUZZ_CHECK(std::strtod(copy.c_str(), nullptr) == *decimal);
        FUZZ_CHECK(copy.find_first_of("eExXnNiI") == std::string::npos);
    }
}

// What a run wrote to one stream.
class Captured {
  public:
    Captured() : file_(open_memstream(&text_, &size_)) { FUZZ_CHECK(file_ != nullptr); }
    ~Captured() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(text_);
    }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    std::FILE* File() const { return file_; }
    std::string Text() {
        std::fclose(file_);
        file_ = nullptr;
        return {text_, size_};
    }

  private:
    char* text_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// The whole command, where its days are few enough to run at once: a refused command line
// writes its one line and no result, not half of one.
void CheckRun(const std::vector<const char*>& argv, const facts::Options& options) {
    if (options.from && options.to &&
        vancal::ToDayNumber(*options.to) - vancal::ToDayNumber(*options.from) > 31) {
        return;
    }
    const facts::Clock now{{{2027, 1, 4}, 12, 0}, 1799064000};
    Captured out, err;
    const int status =
        facts::RunFacts(static_cast<int>(argv.size()), argv.data(), now, out.File(), err.File());
    const std::string written = out.Text(), said = err.Text();
    if (status == facts::ExitSuccess) {
        FUZZ_CHECK(!written.empty());
    } else {
        FUZZ_CHECK(status == facts::ExitBadCommandLine || status == facts::ExitNoPlaceDatabase);
        FUZZ_CHECK(written.empty() && IsOneErrorLine(said));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // --place-name and --place-search read the places' small test list, not the system's.
    setenv("VANCAL_PLACES_LOCATIONS", VANCAL_FUZZ_LOCATIONS, 1);
    setenv("VANCAL_PLACES_ARABIC_NAMES", "/nonexistent/ar.mo", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::Text(data, size);
    std::vector<std::string> arguments;
    while (!rest.empty() && arguments.size() < MaxArguments)
        arguments.emplace_back(fuzz::NextField(rest));
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
        CheckValueReaders(argument);
    }

    for (const std::int16_t adjust : {std::int16_t{0}, std::int16_t{-2}}) {
        Captured err;
        facts::Options options;
        const bool read = facts::ParseArguments(static_cast<int>(argv.size()), argv.data(),
                                                facts::StoredSettings(adjust), options, err.File());
        const std::string said = err.Text();
        if (adjust == 0) CheckRun(argv, options);
        if (!read) {
            FUZZ_CHECK(IsOneErrorLine(said));
            FUZZ_CHECK(options.failure == facts::ExitBadCommandLine ||
                       options.failure == facts::ExitNoPlaceDatabase);
            continue;
        }
        FUZZ_CHECK(said.empty());
        if (options.help) continue;
        for (const auto& date : {options.date, options.from, options.to}) {
            if (date) FUZZ_CHECK(IsValidDate(*date));
        }
        if (options.city) FUZZ_CHECK(*options.city >= 0 && *options.city < vancal::CityCount);
        FUZZ_CHECK(options.hijriAdjust >= -2 && options.hijriAdjust <= 2);
    }
    return 0;
}
