// A fresh platform directory for one test: a temporary directory named by
// VANCAL_CONFIG_DIR while the object lives, removed with what it holds afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "test_support/saved_variable.h"

namespace test_support {

class ConfigDirectory {
  public:
    ConfigDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vancal-config-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a temporary directory",
                                                    std::make_error_code(std::errc::io_error));
        path_ = pattern;
        ::setenv("VANCAL_CONFIG_DIR", pattern.c_str(), 1);
    }
    ~ConfigDirectory() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ConfigDirectory(const ConfigDirectory&) = delete;
    ConfigDirectory& operator=(const ConfigDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file of the directory whole, as a person editing it would leave it.
    void Put(const char* name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

  private:
    SavedVariable saved_{"VANCAL_CONFIG_DIR"};  // restored after the directory is gone
    std::filesystem::path path_;
};

}  // namespace test_support
