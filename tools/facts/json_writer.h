// The JSON of vancal-facts: objects and arrays written to the output as their members come,
// with the commas between them and the brackets around them.
#pragma once

#include <string_view>

#include "engine/calendar.h"
#include "tools/facts/output.h"

namespace facts {

// An object, opened when made and closed by End(). Member names are plain ASCII.
class JsonObject {
  public:
    explicit JsonObject(Output& out) : out_(out) { out_.Text("{"); }

    // Starts the member `name`; its value is written next, to the output returned.
    Output& Member(std::string_view name) {
        out_.Text(first_ ? "\"" : ",\"");
        first_ = false;
        out_.Text(name);
        out_.Text("\":");
        return out_;
    }
    void Number(std::string_view name, long value) { Member(name).Number(value); }
    // The number, or null for a value that was not found.
    void NumberOrNull(std::string_view name, bool found, long value) {
        Member(name).NumberOr(found, value, "null");
    }
    void Flag(std::string_view name, bool value) { Member(name).Text(value ? "true" : "false"); }
    // A code page 1256 name as a string; null for no name.
    void Name(std::string_view name, const char* cp1256) { Member(name).JsonName(cp1256); }
    // A UTF-8 text as a string, escaped where JSON needs it.
    void String(std::string_view name, std::string_view utf8) { Member(name).JsonString(utf8); }
    // An ASCII text that needs no escape: a key, a time.
    void Text(std::string_view name, std::string_view ascii) {
        Member(name).Text("\"");
        out_.Text(ascii);
        out_.Text("\"");
    }
    void Date(std::string_view name, vancal::GregorianDate date) {
        Member(name).Text("\"");
        out_.IsoDate(date);
        out_.Text("\"");
    }
    void End() { out_.Text("}"); }

  private:
    Output& out_;
    bool first_ = true;
};

// An array, opened when made and closed by End(); Next() comes before each element.
class JsonArray {
  public:
    explicit JsonArray(Output& out) : out_(out) { out_.Text("["); }
    Output& Next() {
        if (!first_) out_.Text(",");
        first_ = false;
        return out_;
    }
    void End() { out_.Text("]"); }

  private:
    Output& out_;
    bool first_ = true;
};

// The member "hijri": {"year","month","day"} and, when `monthName` is given, "monthName";
// null for a day outside the table.
inline void WriteHijriMember(JsonObject& object, const vancal::HijriDateResult& hijri,
                             const char* monthName = nullptr) {
    Output& out = object.Member("hijri");
    if (!hijri.found) {
        out.Text("null");
        return;
    }
    JsonObject date(out);
    date.Number("year", hijri.date.year);
    date.Number("month", hijri.date.month);
    date.Number("day", hijri.date.day);
    if (monthName != nullptr) date.Name("monthName", monthName);
    date.End();
}

}  // namespace facts
