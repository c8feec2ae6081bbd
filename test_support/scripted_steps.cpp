// Steps driven by messages to a hidden window of their own, so that any loop runs them.
#include "test_support/scripted_steps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <map>
#include <set>

#include "platform/ui/objects.h"

namespace test_support {

using namespace platform;

namespace {

constexpr const char* StepClass = "test script steps";
// 20 s of tries: the sanitizer build is slow to start a dialog.
constexpr int RetryMs = 5, MostTries = 4000;

const UINT StepMessage = RegisterWindowMessage("test script step");

std::map<std::uint16_t, ScriptedSteps*>& Scripts() {
    static std::map<std::uint16_t, ScriptedSteps*> scripts;
    return scripts;
}

}  // namespace

HWND RunningDialog() {
    const std::set<std::uint16_t>& windows = detail::LiveObjects(HandleKind::Window);
    for (auto at = windows.rbegin(); at != windows.rend(); ++at) {  // the newest first
        const HWND window{*at};
        const detail::WindowData* data = detail::Find(window);
        if (data->role == detail::WindowRole::Dialog && data->widget && data->widget->isVisible() &&
            data->widget->isEnabled())
            return window;
    }
    return HWND{};
}

QMessageBox* ShownMessageBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

ScriptedSteps::ScriptedSteps(std::vector<Step> steps) : steps_(std::move(steps)) {
    const WNDCLASS stepClass{0, StepProc, HINSTANCE{}, HBRUSH{}, StepClass};
    RegisterClass(&stepClass);  // once for the desktop's life, or again after its reset
    window_ = CreateWindow(StepClass, nullptr, WS_POPUP, 0, 0, 1, 1, HWND{}, HINSTANCE{}, 0);
    EXPECT_TRUE(window_) << "the steps' window could not be made";
    Scripts()[window_.value] = this;
    Post();
}

ScriptedSteps::~ScriptedSteps() {
    EXPECT_EQ(next_, steps_.size()) << "the steps did not all run";
    Scripts().erase(window_.value);
    DestroyWindow(window_);
}

LRESULT ScriptedSteps::StepProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == StepMessage) {
        const auto found = Scripts().find(window.value);
        if (found != Scripts().end()) found->second->Run();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void ScriptedSteps::Post() {
    PostMessage(window_, StepMessage, 0, 0);
}

void ScriptedSteps::Run() {
    if (next_ == steps_.size()) return;
    if (running_) return;  // a loop the step runs itself: the step posts again when it is over
    const HWND dialog = RunningDialog();
    if (dialog != lastDialog_) {
        // A dialog has just opened or gone: what its opening or ending queued goes first.
        lastDialog_ = dialog;
        Post();
        return;
    }
    running_ = true;
    const bool done = steps_[next_](dialog);
    running_ = false;
    if (done) {
        ++next_;
        waited_ = 0;
        if (next_ < steps_.size()) Post();  // after the last, the queue is the test's alone
        return;
    }
    // Waiting: the loop goes on with its own messages meanwhile.
    if (++waited_ < MostTries) {
        QTimer::singleShot(RetryMs, [window = window_] {
            if (Scripts().contains(window.value)) PostMessage(window, StepMessage, 0, 0);
        });
        return;
    }
    ADD_FAILURE() << "step " << next_ << " waited in vain";
    next_ = steps_.size();
    GiveUp();
}

// Ends every loop, so that the test goes on to its end and says what failed.
void ScriptedSteps::GiveUp() {
    if (QMessageBox* box = ShownMessageBox()) box->reject();
    const std::set<std::uint16_t> windows = detail::LiveObjects(HandleKind::Window);
    for (const std::uint16_t number : windows) {
        if (detail::Find(HWND{number})->role == detail::WindowRole::Dialog)
            EndDialog(HWND{number}, 0);
    }
    PostQuitMessage(99);
}

}  // namespace test_support
