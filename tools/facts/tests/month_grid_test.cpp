// vancal-facts --month: the grid of a Gregorian or Hijri month, and the same month as JSON.
#include "tools/facts/month_grid.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/calendar.h"
#include "tools/facts/facts_cli.h"
#include "tools/facts/output.h"
#include "tools/facts/tests/run_facts.h"

namespace {

using facts::MonthCalendar;
using facts::MonthRequest;

constexpr MonthCalendar Gregorian = MonthCalendar::Gregorian;
constexpr MonthCalendar Hijri = MonthCalendar::Hijri;

// What one of the two writers puts out for a month.
std::string Written(void (*write)(facts::Output&, const MonthRequest&),
                    const MonthRequest& request) {
    return facts_test::Written([&](facts::Output& out) { write(out, request); });
}

std::string Grid(const MonthRequest& request) {
    return Written(facts::WriteMonthGrid, request);
}
std::string Json(const MonthRequest& request) {
    return Written(facts::WriteMonthJson, request);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string RequestName(const MonthRequest& r) {
    return std::string(r.calendar == Hijri ? "hijri " : "") + std::to_string(r.year) + "-" +
           std::to_string(r.month) + " adjust " + std::to_string(r.hijriAdjust);
}

// Checked against a printed calendar: 1 December 2026 is a Tuesday. The Hijri numbers are
// the table's: 1 December is 22 Jumada al-Akhira 1448, 10 December 1 Rajab.
TEST(MonthGrid, GregorianMonthWithTheHijriMonthsItSpans) {
    EXPECT_EQ(Grid({Gregorian, 2026, 12, 0}),
              "ديسمبر 2026\n"
              "جماد الأخر – رجب 1448\n"
              "\n"
              "        5/26   12/3  19/10  26/17  الـسـبـت\n"
              "        6/27   13/4  20/11  27/18  الأحــــد\n"
              "        7/28   14/5  21/12  28/19  الاثنين\n"
              " 1/22   8/29   15/6  22/13  29/20  الثلاثاء\n"
              " 2/23   9/30   16/7  23/14  30/21  الأربعاء\n"
              " 3/24   10/1   17/8  24/15  31/22  الخميس\n"
              " 4/25   11/2   18/9  25/16         الجمـعـة\n");
}

// 1 Ramadan 1448 is Sunday 7 February 2027 in the table, 30 Ramadan 8 March. The Hijri
// number comes first in each cell.
TEST(MonthGrid, HijriMonthWithTheGregorianMonthsItSpans) {
    EXPECT_EQ(Grid({Hijri, 1448, 9, 0}),
              "رمضان 1448\n"
              "فبراير – مارس 2027\n"
              "\n"
              "        7/13  14/20  21/27   28/6  الـسـبـت\n"
              "  1/7   8/14  15/21  22/28   29/7  الأحــــد\n"
              "  2/8   9/15  16/22   23/1   30/8  الاثنين\n"
              "  3/9  10/16  17/23   24/2         الثلاثاء\n"
              " 4/10  11/17  18/24   25/3         الأربعاء\n"
              " 5/11  12/18  19/25   26/4         الخميس\n"
              " 6/12  13/19  20/26   27/5         الجمـعـة\n");
}

// October 1582 has 21 days: Thursday the 4th is followed by Friday the 15th, in the same
// week. No day of it has a Hijri date.
TEST(MonthGrid, OctoberOf1582SkipsTenDates) {
    EXPECT_EQ(Grid({Gregorian, 1582, 10, 0}),
              "اكتوبر 1582\n"
              "-\n"
              "\n"
              "        16/-   23/-   30/-  الـسـبـت\n"
              "        17/-   24/-   31/-  الأحــــد\n"
              "  1/-   18/-   25/-         الاثنين\n"
              "  2/-   19/-   26/-         الثلاثاء\n"
              "  3/-   20/-   27/-         الأربعاء\n"
              "  4/-   21/-   28/-         الخميس\n"
              " 15/-   22/-   29/-         الجمـعـة\n");
}

// The headings across a Hijri or Gregorian new year, over three months, and at the table's
// edges, where only some days have a Hijri date; with one row that shows the edge.
TEST(MonthGrid, HeadingsAcrossYearsAndAtTheTablesEdges) {
    struct Case {
        MonthRequest request;
        const char* heading;  // the first two lines
        int row;              // a weekday, 0 Saturday
        const char* rowText;
    };
    const Case cases[] = {
        {{Gregorian, 2026, 6, 0},
         "يونيو 2026\nذوالحجة 1447 – محرم 1448\n",
         3,
         " 2/17   9/24   16/1   23/8  30/15  الثلاثاء"},
        {{Hijri, 1448, 7, 0},
         "رجب 1448\nديسمبر 2026 – يناير 2027\n",
         6,
         " 2/11   9/18  16/25   23/1         الجمـعـة"},
        {{Gregorian, 1851, 5, 0}, "مـايو 1851\nجماد الأخر – رجب – شعبان 1267\n", -1, ""},
        {{Hijri, 1329, 2, 0}, "صفر 1329\nيناير – فبراير – مارس 1911\n", -1, ""},
        // The table begins with 15 November 1849, 1 Muharram 1266, a Thursday.
        {{Gregorian, 1849, 11, 0},
         "نوفمبر 1849\nمحرم 1266\n",
         5,
         "  1/-    8/-   15/1   22/8  29/15  الخميس"},
        // Under an adjustment of 2 the 13th, a Tuesday, shows 1 Muharram.
        {{Gregorian, 1849, 11, 2},
         "نوفمبر 1849\nمحرم 1266\n",
         3,
         "         6/-   13/1   20/8  27/15  الثلاثاء"},
        // It ends with 10 March 2100, 29 Dhu al-Hijja 1523, a Wednesday.
        {{Gregorian, 2100, 3, 0},
         "مارس 2100\nذوالحجة 1523\n",
         4,
         " 3/22  10/29   17/-   24/-   31/-  الأربعاء"},
        // Under -2 the 12th shows what the 10th does.
        {{Gregorian, 2100, 3, -2},
         "مارس 2100\nذوالحجة 1523\n",
         6,
         " 5/22  12/29   19/-   26/-         الجمـعـة"},
        {{Gregorian, 1500, 1, 0}, "يناير 1500\n-\n", -1, ""},
        {{Gregorian, 9999, 12, 0}, "ديسمبر 9999\n-\n", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RequestName(c.request));
        const std::string grid = Grid(c.request);
        EXPECT_EQ(grid.substr(0, grid.find("\n\n") + 1), c.heading);
        if (c.row >= 0) {
            const std::vector<std::string> lines = Lines(grid);
            ASSERT_EQ(lines.size(), 10u);
            EXPECT_EQ(lines[3 + c.row], c.rowText);
        }
    }
}

// The adjustment moves every Hijri number of a Gregorian month, and moves which days make a
// Hijri month: under +1 each day shows the next day's Hijri date.
TEST(MonthGrid, AdjustmentMovesTheHijriNumbersAndTheHijriMonthsDays) {
    const std::vector<std::string> later = Lines(Grid({Gregorian, 2026, 12, 1}));
    const std::vector<std::string> earlier = Lines(Grid({Gregorian, 2026, 12, -1}));
    ASSERT_EQ(later.size(), 10u);
    ASSERT_EQ(earlier.size(), 10u);
    EXPECT_EQ(later[6], " 1/23   8/30   15/7  22/14  29/21  الثلاثاء");
    EXPECT_EQ(earlier[6], " 1/21   8/28   15/5  22/12  29/19  الثلاثاء");

    // Ramadan 1448 begins a day sooner, on Saturday 6 February, or later, on Monday the 8th.
    const std::vector<std::string> sooner = Lines(Grid({Hijri, 1448, 9, 1}));
    const std::vector<std::string> afterwards = Lines(Grid({Hijri, 1448, 9, -1}));
    ASSERT_EQ(sooner.size(), 10u);
    ASSERT_EQ(afterwards.size(), 10u);
    EXPECT_EQ(sooner[3], "  1/6   8/13  15/20  22/27   29/6  الـسـبـت");
    EXPECT_EQ(sooner[4], "  2/7   9/14  16/21  23/28   30/7  الأحــــد");
    EXPECT_EQ(afterwards[3], "        6/13  13/20  20/27   27/6  الـسـبـت");
    EXPECT_EQ(afterwards[5], "  1/8   8/15  15/22   22/1   29/8  الاثنين");
}

// One day of the JSON's "days".
struct JsonDay {
    vancal::GregorianDate date;
    int weekday;
    std::string weekdayName;
    std::optional<vancal::HijriDate> hijri;
};

std::vector<JsonDay> JsonDays(const std::string& json) {
    static const std::regex day(
        R"re(\{"date":"(\d{4})-(\d\d)-(\d\d)","weekday":(\d),"weekdayName":"([^"]*)",)re"
        R"re("hijri":(null|\{"year":(\d+),"month":(\d+),"day":(\d+)\})\})re");
    std::vector<JsonDay> days;
    for (std::sregex_iterator at(json.begin(), json.end(), day), end; at != end; ++at) {
        const std::smatch& m = *at;
        auto number = [&m](int i) { return static_cast<std::int16_t>(std::stoi(m[i])); };
        JsonDay parsed{{number(1), number(2), number(3)}, number(4), m[5], std::nullopt};
        if (m[6] != "null") parsed.hijri = vancal::HijriDate{number(7), number(8), number(9)};
        days.push_back(parsed);
    }
    return days;
}

// The JSON's "weeks", each a row of seven numbers, 0 for null.
std::vector<std::vector<int>> JsonWeeks(const std::string& json) {
    std::vector<std::vector<int>> weeks;
    const std::size_t at = json.find(R"("weeks":[)");
    if (at == std::string::npos) return weeks;
    static const std::regex week(R"(\[((?:null|\d+)(?:,(?:null|\d+)){6})\])");
    const std::string rest = json.substr(at);
    for (std::sregex_iterator it(rest.begin(), rest.end(), week), end; it != end; ++it) {
        std::vector<int> row;
        std::istringstream cells((*it)[1].str());
        for (std::string cell; std::getline(cells, cell, ',');)
            row.push_back(cell == "null" ? 0 : std::stoi(cell));
        weeks.push_back(row);
    }
    return weeks;
}

std::string Utf8(const char* cp1256) {
    return platform::Cp1256ToUtf8(cp1256);
}

// For months of every shape, the JSON holds each day of the month once, in order, with its
// weekday; its weeks hold the days from the right weekday on; and the text grid shows the
// same weeks, one column each, every cell five characters wide.
TEST(MonthGrid, JsonAndGridHoldEveryDayOnceInItsWeek) {
    struct Case {
        MonthRequest request;
        int dayCount;
        vancal::GregorianDate firstDate;
        int weekCount;
    };
    const Case cases[] = {
        {{Gregorian, 1, 1, 0}, 31, {1, 1, 1}, 5},  // a Saturday
        {{Gregorian, 1582, 10, 0}, 21, {1582, 10, 1}, 4},
        {{Gregorian, 1849, 11, 2}, 30, {1849, 11, 1}, 5},
        {{Gregorian, 2025, 2, 0}, 28, {2025, 2, 1}, 4},  // from Saturday to Friday
        {{Gregorian, 2026, 12, 0}, 31, {2026, 12, 1}, 5},
        {{Gregorian, 2027, 1, 0}, 31, {2027, 1, 1}, 6},  // a Friday
        {{Gregorian, 2100, 3, -2}, 31, {2100, 3, 1}, 5},
        {{Gregorian, 9999, 12, 0}, 31, {9999, 12, 1}, 5},
        {{Hijri, 1266, 1, -2}, 30, {1849, 11, 17}, 5},
        {{Hijri, 1329, 2, 0}, 30, {1911, 1, 31}, 5},
        {{Hijri, 1448, 9, -2}, 30, {2027, 2, 9}, 5},
        {{Hijri, 1448, 9, 0}, 30, {2027, 2, 7}, 5},
        {{Hijri, 1448, 9, 2}, 30, {2027, 2, 5}, 6},
        {{Hijri, 1523, 12, 2}, 29, {2100, 2, 8}, 5},
    };
    for (const Case& c : cases) {
        const MonthRequest& r = c.request;
        SCOPED_TRACE(RequestName(r));
        const std::string json = Json(r);
        ASSERT_FALSE(json.empty());
        EXPECT_EQ(json.find('\n'), json.size() - 1);
        EXPECT_EQ(
            json.rfind(std::string(R"({"calendar":")") +
                           (r.calendar == Hijri ? "hijri" : "gregorian") + R"(","year":)" +
                           std::to_string(r.year) + R"(,"month":)" + std::to_string(r.month) + ",",
                       0),
            0u);
        EXPECT_NE(json.find(R"("hijriAdjust":)" + std::to_string(r.hijriAdjust) + ","),
                  std::string::npos);

        const std::vector<JsonDay> days = JsonDays(json);
        ASSERT_EQ(static_cast<int>(days.size()), c.dayCount);
        EXPECT_EQ(days[0].date, c.firstDate);
        std::vector<int> ownDays, otherDays;  // the two numbers of each day, 0 for "-"
        for (std::size_t i = 0; i < days.size(); ++i) {
            const JsonDay& d = days[i];
            const vancal::DayNumber dayNumber = vancal::ToDayNumber(d.date);
            EXPECT_EQ(dayNumber, vancal::ToDayNumber(days[0].date) + static_cast<int>(i));
            EXPECT_EQ(vancal::FromDayNumber(dayNumber), d.date);  // a real date
            EXPECT_EQ(d.weekday, (days[0].weekday + static_cast<int>(i)) % 7);
            EXPECT_EQ(d.weekdayName,
                      Utf8(vancal::ConverterNameSet.WeekdayNames[d.weekday].c_str()));
            if (r.calendar == Hijri) {
                ASSERT_TRUE(d.hijri.has_value());
                EXPECT_EQ(*d.hijri,
                          (vancal::HijriDate{r.year, r.month, static_cast<std::int16_t>(i + 1)}));
                ownDays.push_back(d.hijri->day);
                otherDays.push_back(d.date.day);
            } else {
                EXPECT_EQ(d.date.year, r.year);
                EXPECT_EQ(d.date.month, r.month);
                ownDays.push_back(d.date.day);
                otherDays.push_back(d.hijri ? d.hijri->day : 0);
            }
        }
        EXPECT_EQ(days[0].weekday, vancal::WeekdayOf(vancal::ToDayNumber(days[0].date)));

        // The weeks: the first day in its weekday's place, then every day in turn.
        const std::vector<std::vector<int>> weeks = JsonWeeks(json);
        ASSERT_EQ(static_cast<int>(weeks.size()), c.weekCount);
        std::vector<int> flat;
        for (const std::vector<int>& week : weeks)
            flat.insert(flat.end(), week.begin(), week.end());
        ASSERT_EQ(flat.size(), weeks.size() * 7);
        std::vector<int> expected(static_cast<std::size_t>(days[0].weekday), 0);
        expected.insert(expected.end(), ownDays.begin(), ownDays.end());
        expected.resize(flat.size(), 0);
        EXPECT_EQ(flat, expected);

        // The grid: two heading lines, a blank line, a row for each weekday.
        const std::vector<std::string> lines = Lines(Grid(r));
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[2], "");
        std::size_t filled = 0;
        for (int weekday = 0; weekday < 7; ++weekday) {
            const std::string& row = lines[3 + static_cast<std::size_t>(weekday)];
            const std::size_t cellsWidth = weeks.size() * 7;
            ASSERT_GE(row.size(), cellsWidth);
            EXPECT_EQ(row.substr(cellsWidth),
                      Utf8(vancal::ConverterNameSet.WeekdayNames[weekday].c_str()));
            for (std::size_t week = 0; week < weeks.size(); ++week) {
                const std::string cell = row.substr(week * 7, 5);
                EXPECT_EQ(row.substr(week * 7 + 5, 2), "  ");
                // The day of this cell, counted from the first day of the month.
                const long day = static_cast<long>(week * 7) + weekday - days[0].weekday;
                if (day < 0 || day >= c.dayCount) {
                    EXPECT_EQ(cell, "     ");
                    continue;
                }
                const auto at = static_cast<std::size_t>(day);
                const std::string numbers = std::to_string(ownDays[at]) + "/" +
                                            (otherDays[at] ? std::to_string(otherDays[at]) : "-");
                EXPECT_EQ(cell, std::string(5 - numbers.size(), ' ') + numbers);
                ++filled;
            }
        }
        EXPECT_EQ(filled, days.size());
    }
}

TEST(MonthGrid, JsonOfAMonth) {
    const std::string json = Json({Hijri, 1448, 9, 0});
    EXPECT_EQ(json.substr(0, json.find(R"(,{"date":"2027-02-08")")),
              R"({"calendar":"hijri","year":1448,"month":9,"monthName":"رمضان","hijriAdjust":0,)"
              R"("spans":[{"year":2027,"month":2,"monthName":"فبراير"},)"
              R"({"year":2027,"month":3,"monthName":"مارس"}],)"
              R"("days":[{"date":"2027-02-07","weekday":1,"weekdayName":"الأحــــد",)"
              R"("hijri":{"year":1448,"month":9,"day":1}})");
    const std::string december = Json({Gregorian, 2026, 12, 0});
    const std::string weeks = december.substr(december.find(R"(],"weeks")"));
    EXPECT_EQ(weeks,
              R"(],"weeks":[[null,null,null,1,2,3,4],[5,6,7,8,9,10,11],[12,13,14,15,16,17,18],)"
              R"([19,20,21,22,23,24,25],[26,27,28,29,30,31,null]]})"
              "\n");
    // Outside the table a day has no Hijri date, and the month spans none.
    const std::string october = Json({Gregorian, 1582, 10, 0});
    EXPECT_NE(october.find(R"("spans":[],"days":[{"date":"1582-10-01","weekday":2,)"),
              std::string::npos);
    EXPECT_NE(october.find(R"({"date":"1582-10-04","weekday":5,"weekdayName":"الخميس",)"
                           R"("hijri":null},{"date":"1582-10-15","weekday":6,)"),
              std::string::npos);
}

// The command line reaches both writers, with the stored adjustment unless it names one.
TEST(MonthGrid, CommandLineWritesTheMonth) {
    auto run = [](const std::vector<const char*>& arguments, std::int16_t stored) {
        const facts_test::Result result = facts_test::RunFactsWith(
            arguments, {{2026, 12, 22}, 12, 0}, 0, facts::StoredSettings{stored});
        EXPECT_EQ(result.status, 0);
        return result.out;
    };
    EXPECT_EQ(run({"--month", "2026-12"}, 0), Grid({Gregorian, 2026, 12, 0}));
    EXPECT_EQ(run({"--month", "2026-12"}, 1), Grid({Gregorian, 2026, 12, 1}));
    EXPECT_EQ(run({"--hijri", "--json", "--hijri-adjust", "-2", "--month", "1448-09"}, 1),
              Json({Hijri, 1448, 9, -2}));
}

}  // namespace
