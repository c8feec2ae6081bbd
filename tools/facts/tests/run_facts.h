// What the vancal-facts tests share: the command and the writers run over memory streams,
// and instants written as a date and a time of day in UTC.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/calendar.h"
#include "tools/facts/facts_cli.h"
#include "tools/facts/output.h"

namespace facts_test {

struct Result {
    int status;
    std::string out, err;
};

// Closes a memory stream and takes what it holds; closing sets its buffer and size.
inline std::string Take(std::FILE* file, char*& buffer, std::size_t& size) {
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// Seconds since 1970-01-01 00:00 UTC at a time of day in UTC.
inline std::time_t UtcSeconds(vancal::GregorianDate date, int hour, int minute, int second = 0) {
    return (std::time_t{vancal::ToDayNumber(date)} - vancal::UnixEpochDay) * 86400 +
           std::time_t{hour} * 3600 + std::time_t{minute} * 60 + second;
}

// Runs the command on a machine whose clock reads `local`, at the instant `utc`, with the
// settings file holding `stored`.
inline Result RunFactsWith(std::vector<const char*> arguments,
                           facts::LocalTime local = {{2026, 12, 22}, 12, 0},
                           std::time_t utc = UtcSeconds({2026, 12, 22}, 12, 0),
                           const facts::StoredSettings& stored = {}) {
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    const int status = facts::RunFacts(static_cast<int>(arguments.size()), arguments.data(),
                                       {local, utc}, out, err, stored);
    std::string outText = Take(out, outBuffer, outSize);
    return {status, outText, Take(err, errBuffer, errSize)};
}

// What `write` puts through an Output, taken from a memory stream once the Output is gone.
template <typename Write>
std::string Written(Write write) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    {
        facts::Output out(file);
        write(out);
    }
    return Take(file, buffer, size);
}

}  // namespace facts_test
