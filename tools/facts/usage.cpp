// The usage of vancal-facts: its forms, then a help line for each row of the option table.
#include <string_view>

#include "tools/facts/option_table.h"
#include "tools/facts/options.h"

namespace facts {
namespace {

constexpr std::string_view Forms =
    "usage: vancal-facts [--json | --tsv] [--city N] [--hijri] [--] [YYYY-MM-DD]\n"
    "       vancal-facts [--json | --tsv] [--city N] [--hijri] --from YYYY-MM-DD --to "
    "YYYY-MM-DD\n"
    "       vancal-facts --city N --prayer-tsv [YYYY-MM-DD | --from ... --to ...]\n"
    "       vancal-facts --city N --ics [YYYY-MM-DD | --from ... --to ...] > times.ics\n"
    "       vancal-facts --city N --next [--json]\n"
    "       vancal-facts --city N --qibla [--json] [YYYY-MM-DD]\n"
    "       vancal-facts [--json] [--hijri] --month YYYY-MM\n"
    "       vancal-facts [--json] --place-search TEXT\n"
    "       vancal-facts --place LAT,LON --zone ZONE [--method M] [--madhab shafi|hanafi]\n"
    "                    [--high-latitude RULE] [--adjust fajr=+2,isha=-1] and the\n"
    "                    forms of --city (a day, --json, --tsv, a range, --prayer-tsv,\n"
    "                    --ics, --next)\n"
    "Prints the weekday, Hijri date, solar-Hijri date, star, local season and season of a\n"
    "day (today by default, from the local clock) in UTF-8.\n";

constexpr std::string_view ExitStatuses =
    "Exit status: 0 on success, 1 when the output cannot be written, 2 for a bad\n"
    "command line or date or a place that matches nothing, 3 when the city database\n"
    "cannot be read.\n";

// An option and its value fit before the help when they leave it two blanks at least.
constexpr std::size_t LabelWidth = HelpIndent.size() - 2;

void WriteHelpLine(Output& out, const Option& option) {
    std::string label(option.name);
    if (!option.value.empty()) label += " " + std::string(option.value);
    out.Text("  ");
    out.Text(label);
    if (label.size() + 2 <= LabelWidth) {
        out.Text(std::string(LabelWidth - label.size(), ' '));
    } else {
        out.Text("\n");
        out.Text(HelpIndent);
    }
    for (const char c : option.help) {
        if (c == '\n') {
            out.Text("\n");
            out.Text(HelpIndent);
        } else if (c == '%') {
            option.fill(out);
        } else {
            out.Text(std::string_view(&c, 1));
        }
    }
    out.Text("\n");
}

}  // namespace

void WriteUsage(Output& out) {
    out.Text(Forms);
    for (const Option& option : OptionTable()) {
        if (!option.help.empty()) WriteHelpLine(out, option);
    }
    out.Text(ExitStatuses);
}

}  // namespace facts
