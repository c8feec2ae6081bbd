// convert-bench: composing the converter's six result texts, and a press of "تحويل" in the
// real conversion dialog: the three fields read and checked, the day's facts computed and
// the six texts written into their controls.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "convert/converter.h"
#include "platform/ui/ui.h"
#include "resources/convert/convert_resources.h"
#include "texts/result_texts.h"

namespace {

using namespace platform;
using namespace vancal;

void BM_ComposeResultTexts(benchmark::State& state) {
    const DayFacts facts = ComputeDayFacts({1994, 6, 22}, ConverterNameSet);
    for (auto _ : state) {
        ResultTexts texts = ComposeResultTexts(facts);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_ComposeResultTexts);

// The dialog's own procedure, with the benchmark run from inside its first message.
benchmark::State* pressState = nullptr;
std::int16_t TIMEDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CONVERTPROC(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        for (auto _ : *pressState) {
            CONVERTPROC(dialog, WM_COMMAND, ConvertButton, 0);
        }
        EndDialog(dialog, 0);
    }
    return 0;
}

void BM_PressConvert(benchmark::State& state) {
    pressState = &state;
    DialogBox(converterState.instance, "CONVERT", HWND{}, TIMEDPROC);
}
BENCHMARK(BM_PressConvert);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!StartDesktop(argc, argv)) return 1;
    converterState.instance = RegisterModule(&ConverterResources);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
