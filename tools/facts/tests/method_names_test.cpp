// The methods that --help and the manual page list, against the method table: a method added
// to the table and not to a list, or left in a list after it went, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "prayer/world/world_times.h"
#include "tools/facts/tests/run_facts.h"

namespace {

// The names a list of methods holds, sorted: its words of small letters and hyphens, less the
// words that join them. Troff's requests (.BR) and quoted separators are not such words.
std::vector<std::string> NamesIn(std::string_view list) {
    std::vector<std::string> names;
    std::string word;
    const auto take = [&] {
        if (!word.empty() && word != "the" && word != "default" && word != "or" &&
            word.find_first_not_of('-') != std::string::npos) {
            names.push_back(word);
        }
        word.clear();
    };
    for (const char c : list) {
        if ((c >= 'a' && c <= 'z') || c == '-') {
            word += c;
        } else {
            take();
        }
    }
    take();
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    names.reserve(world::MethodCount);
    for (int i = 0; i < world::MethodCount; ++i) {
        names.emplace_back(world::NameOf(static_cast<world::Method>(i)));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The text after the first `from` up to the next `to`; empty when `from` is not there.
std::string_view Between(std::string_view text, std::string_view from, std::string_view to) {
    const std::size_t start = text.find(from);
    if (start == std::string_view::npos) return {};
    const std::string_view rest = text.substr(start + from.size());
    return rest.substr(0, rest.find(to));
}

TEST(MethodNames, HelpListsEveryMethodOfTheTable) {
    const std::string help = facts_test::RunFactsWith({"--help"}).out;
    const std::string_view list = Between(help, "\n  --method M", "\n  --madhab");
    ASSERT_FALSE(list.empty()) << help;
    EXPECT_EQ(NamesIn(list), TableNames()) << list;
}

TEST(MethodNames, ManualPageListsEveryMethodOfTheTable) {
    std::ifstream file(VANCAL_FACTS_MANUAL);
    ASSERT_TRUE(file) << VANCAL_FACTS_MANUAL;
    std::stringstream manual;
    manual << file.rdbuf();
    const std::string text = manual.str();
    const std::string_view list = Between(text, ".BI \\-\\-method \" M\"\n", "\n.TP");
    ASSERT_FALSE(list.empty()) << text;
    EXPECT_EQ(NamesIn(list), TableNames()) << list;
}

}  // namespace
