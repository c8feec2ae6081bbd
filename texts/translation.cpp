// The programs' own words in the user's language.
#include "texts/translation.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace vancal {
namespace {

// The language of a locale name: "en_GB.UTF-8@euro" is "en_GB".
std::string_view LanguageOf(std::string_view locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

bool IsEnglish(std::string_view language) {
    return language == "en" || language.substr(0, 3) == "en_";
}

bool NamesNoLanguage(std::string_view language) {
    return language.empty() || language == "C" || language == "POSIX";
}

// Where the catalogues are: "locale" beside the program (the build tree puts them there),
// else "share/locale" of the prefix it is installed in, from its "bin" or from its helpers'
// "libexec/vancal"; empty for the system's own.
std::string CatalogueFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / "locale", folder.parent_path() / "share" / "locale",
          folder.parent_path().parent_path() / "share" / "locale"}) {
        if (std::filesystem::is_directory(candidate, error)) return candidate.string();
    }
    return {};
}

}  // namespace

std::string LanguageList(const char* language, const char* all, const char* messages,
                         const char* lang) {
    // LANGUAGE is a list and comes first; the others name one locale, the first set winning.
    std::string_view wanted;
    for (const char* value : {language, all, messages, lang}) {
        if (value != nullptr && *value != '\0') {
            wanted = value;
            break;
        }
    }
    std::string list;
    bool english = false;
    for (std::size_t at = 0; at <= wanted.size() && !english;) {
        const std::size_t end = std::min(wanted.find(':', at), wanted.size());
        const std::string_view entry = LanguageOf(wanted.substr(at, end - at));
        at = end + 1;
        if (NamesNoLanguage(entry)) continue;
        if (!list.empty()) list += ':';
        list += entry;
        // English is what the code writes: nothing after it is ever read.
        english = IsEnglish(entry);
    }
    if (!english) list += list.empty() ? "ar" : ":ar";
    return list;
}

void StartTranslation() {
    const std::string list = LanguageList(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                          std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    // gettext reads LANGUAGE only under a locale other than "C"; a locale that this machine
    // lacks leaves "C", and then C.UTF-8, which every system has, lets the list be read.
    const char* locale = std::setlocale(LC_MESSAGES, "");
    if (locale == nullptr || std::string_view(locale) == "C" || std::string_view(locale) == "POSIX")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    ::setenv("LANGUAGE", list.c_str(), 1);
    const std::string folder = CatalogueFolder();
    if (!folder.empty()) ::bindtextdomain(TextDomain, folder.c_str());
    ::bind_textdomain_codeset(TextDomain, "UTF-8");
}

const char* Tr(const char* english) {
    return ::dgettext(TextDomain, english);
}

std::string Tr(std::string_view english) {
    const std::string key(english);
    return Tr(key.c_str());
}

const char* TrCount(const char* one, const char* many, unsigned long n) {
    return ::dngettext(TextDomain, one, many, n);
}

bool TextsRightToLeft() {
    // The catalogue of a language written right to left says so by this entry.
    return std::string_view(Tr("text-direction: left-to-right")) == "text-direction: right-to-left";
}

}  // namespace vancal
