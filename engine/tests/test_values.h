// What the engine's tests share: a name's whole field, and dates written out plainly when a
// check of whole dates fails.
#pragma once

#include <ostream>
#include <string>

#include "engine/calendar.h"

namespace vancal {

// The whole 20-byte field, its zero padding included.
inline std::string Field(const Name20& name) {
    return std::string(name.bytes, sizeof name.bytes);
}

// The test framework finds these through the namespace of the value it prints.
inline void PrintTo(const GregorianDate& date, std::ostream* out) {
    *out << date.year << '-' << date.month << '-' << date.day;
}
inline void PrintTo(const HijriDate& date, std::ostream* out) {
    *out << date.year << '-' << date.month << '-' << date.day << " AH";
}
inline void PrintTo(const HijriDateResult& result, std::ostream* out) {
    *out << (result.found ? "found " : "not found ");
    PrintTo(result.date, out);
}

inline void PrintTo(const DayNumberResult& result, std::ostream* out) {
    *out << (result.found ? "found " : "not found ") << result.day;
}

}  // namespace vancal
