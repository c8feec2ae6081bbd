// The language of the texts a test reads: its programs speak the user's language, and a test
// must not read whatever language the machine that runs it speaks.
#pragma once

#include <cstdlib>
#include <string>

#include "texts/translation.h"

namespace test_support {

// Sets the texts' language for the life of the object ("en", "ar"), then the one before.
class TextsLanguage {
  public:
    explicit TextsLanguage(const char* language) {
        const char* before = std::getenv("LANGUAGE");
        hadBefore_ = before != nullptr;
        if (hadBefore_) before_ = before;
        Use(language);
    }
    ~TextsLanguage() {
        if (hadBefore_)
            Use(before_.c_str());
        else
            ::unsetenv("LANGUAGE");
    }
    TextsLanguage(const TextsLanguage&) = delete;
    TextsLanguage& operator=(const TextsLanguage&) = delete;

  private:
    static void Use(const char* language) {
        ::setenv("LANGUAGE", language, 1);
        vancal::StartTranslation();
    }

    bool hadBefore_ = false;
    std::string before_;
};

}  // namespace test_support
