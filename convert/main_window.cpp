// The converter's entry and its main window: an empty white frame whose menu bar opens the
// conversion dialog or ends the converter.
#include <cstdio>
#include <string_view>

#include "convert/converter.h"
#include "platform/base/cp1256.h"
#include "resources/convert/convert_resources.h"

namespace vancal {

using namespace platform;

ConverterState converterState;

namespace {

constexpr Cp1256Text MainTitle{u8"تحويل التاريخ"};
constexpr const char* ClassName = "convert";
// Redrawn whole when its width or its height changes.
constexpr UINT RedrawOnSizeClassStyle = 3;
// The command line that opens the dialog at once, for a program whose menu offers the
// converter: its user asked for the dialog, not for the empty frame around it.
constexpr std::string_view DialogAtOnce = "--dialog";

}  // namespace

int ConverterMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine,
                  int showState) {
    converterState.instance = instance;
    if (!previousInstance) {
        // A failure leaves the class an earlier registration made, which serves as well.
        const WNDCLASS windowClass{RedrawOnSizeClassStyle,
                                   WNDPROC,
                                   instance,
                                   GetStockBrush(WHITE_BRUSH),
                                   ClassName,
                                   "convert",
                                   LoadIcon(instance, ConverterIconId),
                                   LoadCursor(HINSTANCE{}, IDC_ARROW)};
        RegisterClass(&windowClass);
    }
    // The desktop places and sizes the window.
    const HWND window =
        CreateWindow(ClassName, MainTitle.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, instance, 0);
    if (!window) {
        std::fputs("convert: the main window could not be created\n", stderr);
        return NoWindowStatus;
    }
    ShowWindow(window, showState);
    UpdateWindow(window);
    // Alt+ت should find the dialog's faces open.
    PrepareDialog(instance, "Convert");
    // From the loop, as the menu's command comes, so that the frame is the dialog's owner.
    if (commandLine == DialogAtOnce) PostMessage(window, WM_COMMAND, ConvertDateCommand, 0);

    MSG message;
    while (GetMessage(&message, HWND{}, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            // The class's menu, laid out right to left: its first command at the right.
            const HMENU menu = GetMenu(window);
            LayMenuRightToLeft(menu, 1);
            SetMenu(window, menu);
            break;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_COMMAND:
            if (wParam == ConvertDateCommand) {
                OpenConversionDialog(window);
            } else if (wParam == ExitCommand) {
                SendMessage(window, WM_DESTROY, 0, 0);  // posts the quit message
            }
            break;
        default:
            break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void OpenConversionDialog(HWND window) {
    const DialogProc procedure = MakeProcInstance(CONVERTPROC, converterState.instance);
    DialogBox(converterState.instance, "Convert", window, procedure);
    FreeProcInstance(procedure);
}

}  // namespace vancal
