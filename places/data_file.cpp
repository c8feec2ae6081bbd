// A data file read whole, in blocks, stopping as soon as it passes its bound.
#include "places/data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace places {

ReadResult ReadDataFile(const std::string& path, std::size_t maxBytes, std::string& contents,
                        std::string& error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = path + ": " + std::strerror(errno);
        return ReadResult::Failed;
    }
    contents.clear();
    char block[65536];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file.get());
        if (got > maxBytes - contents.size()) {
            error = path + ": larger than " + std::to_string(maxBytes >> 20) +
                    " MiB, which no place list is";
            return ReadResult::Failed;
        }
        contents.append(block, got);
        if (got < sizeof block) break;
    }
    if (std::ferror(file.get())) {
        error = path + ": cannot be read";
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

}  // namespace places
