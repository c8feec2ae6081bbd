// Steps that drive a program's windows and dialogs in a test, one after another, inside
// whichever loop is running: the main window's, a dialog's or a message box's.
#pragma once

#include <QMessageBox>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/ui.h"

namespace test_support {

// The shown dialog whose loop is running: the enabled one, as a dialog disables the dialog
// it opens over. Null while none is shown.
platform::HWND RunningDialog();
// The message box on show, or null.
QMessageBox* ShownMessageBox();

// Each step runs once the messages queued before it have been handled, so it sees all that
// the step before it did. It is given the running dialog, and returns false while what it
// waits for has not come; it is then tried again a few milliseconds later. A step that
// takes the dialog and returns nothing waits for a dialog to run. A step that waits in vain
// fails the test and ends every loop; steps left when the object goes fail it too.
class ScriptedSteps {
  public:
    class Step {
      public:
        template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Step>)
            Step(F act) {  // NOLINT(google-explicit-constructor): a table of lambdas reads best
            if constexpr (std::is_invocable_r_v<bool, F&>) {
                act_ = [act](platform::HWND) mutable { return act(); };
            } else if constexpr (std::is_same_v<std::invoke_result_t<F&, platform::HWND>, void>) {
                act_ = [act](platform::HWND dialog) mutable {
                    if (!dialog) return false;
                    act(dialog);
                    return true;
                };
            } else {
                act_ = std::move(act);
            }
        }
        bool operator()(platform::HWND dialog) { return act_(dialog); }

      private:
        std::function<bool(platform::HWND)> act_;
    };

    explicit ScriptedSteps(std::vector<Step> steps);
    ~ScriptedSteps();
    ScriptedSteps(const ScriptedSteps&) = delete;
    ScriptedSteps& operator=(const ScriptedSteps&) = delete;

  private:
    static platform::LRESULT StepProc(platform::HWND window, platform::UINT message,
                                      platform::WPARAM wParam, platform::LPARAM lParam);
    void Run();
    void Post();
    void GiveUp();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waited_ = 0;
    bool running_ = false;
    platform::HWND window_;  // hidden: the steps' messages come to it
    platform::HWND lastDialog_;
};

}  // namespace test_support
