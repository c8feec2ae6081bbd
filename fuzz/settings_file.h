// The shared settings file of a fuzz target that reads it: control.ini in a scratch
// platform directory, holding the input's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "settings/settings_names.h"
#include "test_support/config_directory.h"

namespace fuzz {

inline test_support::ConfigDirectory* settingsDirectory = nullptr;

// Made once, in LLVMFuzzerInitialize, and removed when the run ends.
inline void MakeSettingsDirectory() {
    settingsDirectory = new test_support::ConfigDirectory;
    std::atexit([] { delete settingsDirectory; });
}

// Puts the bytes in the file `name` of the directory, control.ini unless named.
inline void PutSettings(const std::uint8_t* data, std::size_t size,
                        const char* name = vancal::SettingsFileName) {
    settingsDirectory->Put(name, std::string(reinterpret_cast<const char*>(data), size));
}

// The file's bytes as they are now.
inline std::string SettingsBytes(const char* name = vancal::SettingsFileName) {
    std::ifstream file(settingsDirectory->Path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
