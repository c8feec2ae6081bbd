// month-bench: the month's timetable. Composing the page of a month at a city and at a place
// (31 days of six times), writing it as a PDF file as vancal-facts --pdf does, and opening
// the companion's window on it: made, shown and painted once, on Qt's off-screen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "desk/month_window.h"
#include "month/month_page.h"
#include "month/month_pdf.h"
#include "site/site.h"

namespace {

using namespace vancal;

constexpr MonthRequest January2027{MonthCalendar::Gregorian, 2027, 1, 0};

Site London() {
    std::optional<Site> site = PlaceSite({"London",
                                          {51.5074, -0.1278},
                                          "Europe/London",
                                          world::Method::MuslimWorldLeague,
                                          world::Madhab::Shafi},
                                         0);
    return site.value_or(CitySite(2, 0));
}

void BM_ComposeCityPage(benchmark::State& state) {
    const Site riyadh = CitySite(2, 0);
    for (auto _ : state) {
        MonthPage page = ComposeMonthPage(riyadh, January2027, GregorianDate{2027, 1, 4},
                                          PageClock::TwelveHourDial);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_ComposeCityPage)->Unit(benchmark::kMicrosecond);

void BM_ComposePlacePage(benchmark::State& state) {
    const Site london = London();
    for (auto _ : state) {
        MonthPage page =
            ComposeMonthPage(london, January2027, std::nullopt, PageClock::TwentyFourHour);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_ComposePlacePage)->Unit(benchmark::kMicrosecond);

// The page composed and written, as one --pdf command does after Qt has started.
void BM_MonthPdf(benchmark::State& state) {
    const Site riyadh = CitySite(2, 0);
    const QTemporaryDir folder;
    const std::string path =
        QDir(folder.path()).filePath(QStringLiteral("month.pdf")).toStdString();
    for (auto _ : state) {
        const MonthPage page =
            ComposeMonthPage(riyadh, January2027, std::nullopt, PageClock::TwelveHourDial);
        if (WriteMonthPdf(page, path).status != PdfStatus::Written) {
            state.SkipWithError("the PDF was not written");
            break;
        }
    }
}
BENCHMARK(BM_MonthPdf)->Unit(benchmark::kMillisecond);

// The window from the menu's click to its first picture: made, shown, laid out and drawn
// whole into an image of its size (the off-screen platform shows nothing by itself).
void BM_OpenMonthWindow(benchmark::State& state) {
    const Site riyadh = CitySite(2, 0);
    for (auto _ : state) {
        desk::MonthWindow window(riyadh, desk::HourClock::TwentyFour);
        window.show();
        QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
        state.PauseTiming();
        window.close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMonthWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
