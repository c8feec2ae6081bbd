// The usage of vancal-facts: its forms, then a help line for each row of the option table.
#include <iterator>
#include <string_view>

#include "texts/translation.h"
#include "tools/facts/option_table.h"
#include "tools/facts/options.h"

namespace facts {
namespace {

// The forms of the command line, as they are typed: never translated.
constexpr std::string_view Forms[] = {
    "vancal-facts [--json | --tsv] [--city N] [--hijri] [--] [YYYY-MM-DD]",
    "vancal-facts [--json | --tsv] [--city N] [--hijri] --from YYYY-MM-DD --to YYYY-MM-DD",
    "vancal-facts --city N --prayer-tsv [YYYY-MM-DD | --from ... --to ...]",
    "vancal-facts --city N --ics [YYYY-MM-DD | --from ... --to ...] > times.ics",
    "vancal-facts --city N --next [--json]",
    "vancal-facts --city N --qibla [--json] [YYYY-MM-DD]",
    "vancal-facts [--json] [--hijri] --month YYYY-MM",
    "vancal-facts --city N [--hijri] --month YYYY-MM --pdf FILE",
    "vancal-facts [--json] --place-search TEXT",
    "vancal-facts --place LAT,LON --zone ZONE [--method M] [--madhab shafi|hanafi]\n"
    "             [--high-latitude RULE] [--adjust fajr=+2,isha=-1] [--elevation METRES]\n"
    "             [a form of --city]",
};
constexpr std::string_view FormsIndent = "       ";

constexpr std::string_view Description = vancal::TrLater(
    "A place takes every form of --city: a day, --json, --tsv, a range, --prayer-tsv,\n"
    "--ics, --next, --qibla, --pdf.\n"
    "Prints the weekday, Hijri date, solar-Hijri date, star, local season and season of a\n"
    "day (today by default, from the local clock) in UTF-8.\n");

constexpr std::string_view ExitStatuses = vancal::TrLater(
    "Exit status: 0 on success, 1 when the output or the PDF cannot be written, 2 for a\n"
    "bad command line or date, a place that matches nothing, or a PDF named as a link\n"
    "or a folder, 3 when the city database cannot be read.\n");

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
    for (const char c : vancal::Tr(option.help)) {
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
    // "usage:" and the first form on one line, the others under it.
    out.Text(vancal::Tr("usage:"));
    out.Text(" ");
    for (std::size_t form = 0; form < std::size(Forms); ++form) {
        if (form > 0) out.Text(FormsIndent);
        for (const char c : Forms[form]) {
            out.Text(std::string_view(&c, 1));
            if (c == '\n') out.Text(FormsIndent);
        }
        out.Text("\n");
    }
    out.Text(vancal::Tr(Description));
    for (const Option& option : OptionTable()) {
        if (!option.help.empty()) WriteHelpLine(out, option);
    }
    out.Text(vancal::Tr(ExitStatuses));
}

}  // namespace facts
