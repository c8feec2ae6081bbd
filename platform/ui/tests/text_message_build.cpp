// Built by the tests with CASE set, to show that a message carrying a text compiles only
// with the text.
#include "platform/ui/ui.h"

using namespace platform;

int main() {
    const HWND dialog{};
#if CASE == 1
    const char* const city = "b";
    return static_cast<int>(SendDlgItemMessage(dialog, 104, LB_ADDSTRING, 0, city) +
                            SendDlgItemMessage(dialog, 104, LB_SETCURSEL, 2, 0L) +
                            SendDlgItemMessage(dialog, 103, CB_GETCOUNT, 0, 0));
#elif CASE == 2
    const LPARAM city = 7;
    return static_cast<int>(SendDlgItemMessage(dialog, 104, LB_ADDSTRING, 0, city));
#elif CASE == 3
    return static_cast<int>(SendDlgItemMessage(dialog, 103, CB_ADDSTRING, 0, 0L));
#elif CASE == 4
    return static_cast<int>(SendDlgItemMessage(dialog, 103, CB_ADDSTRING, 0, nullptr));
#endif
}
