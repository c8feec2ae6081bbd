// Reading a data file of the places whole, with a bound on its size.
#pragma once

#include <cstddef>
#include <string>

namespace places {

enum class ReadResult { Read, Missing, Failed };

// Reads the file at `path` into `contents`. Missing when there is no such file; Failed, with
// one line in `error`, when it cannot be read or holds more than `maxBytes`.
ReadResult ReadDataFile(const std::string& path, std::size_t maxBytes, std::string& contents,
                        std::string& error);

}  // namespace places
