// The desktop connection, the handle table and the thread's message queue.
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "platform/ui/objects.h"

namespace platform {
namespace detail {
namespace {

std::deque<MSG>& Queue() {
    return Desktop().queue;
}

bool Matches(const MSG& message, HWND window, UINT first, UINT last) {
    if (window && message.window != window && message.message != WM_QUIT) return false;
    if (first == 0 && last == 0) return true;
    return message.message >= first && message.message <= last;
}

// A window waiting to be painted, if any: paint comes when nothing else waits.
HWND WindowToPaint(HWND filter) {
    for (const std::uint16_t number : LiveObjects(HandleKind::Window)) {
        const HWND handle{number};
        const WindowData* window = Find(handle);
        if (window->needsPaint && !window->destroying && (!filter || filter == handle)) {
            return handle;
        }
    }
    return HWND{};
}

bool IsInput(UINT message) {
    return message >= WM_KEYDOWN && message <= WM_MBUTTONUP;
}

// Input that was queued for a window before a modal dialog disabled it. The window no
// longer takes input, as it could not have taken it a moment later. The characters of keys
// pressed after the one the window saw last were typed for the dialog that has just
// opened: they go to the control that has its focus, in the order they were typed. The
// rest is dropped, the character of the key that opened the dialog among it.
void HandOverInput() {
    std::string typed;
    bool keyPressed = false;  // a key press was queued before the character
    std::deque<MSG>& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) {
        if (!IsInput(it->message) || IsWindowEnabled(it->window)) {
            ++it;
            continue;
        }
        if (it->message == WM_KEYDOWN) keyPressed = true;
        if (it->message == WM_CHAR && keyPressed) typed += static_cast<char>(it->wParam);
        it = queue.erase(it);
    }
    const QWidget* dialog = QApplication::activeModalWidget();
    QPointer<QWidget> control = dialog != nullptr ? dialog->focusWidget() : nullptr;
    for (const QChar character : ToQString(typed)) {
        if (!control) break;
        const QString text(character);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(control, &press);
        if (!control) break;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(control, &release);
    }
}

}  // namespace

DesktopState& Desktop() {
    static DesktopState state;
    return state;
}

void ResetDesktop() {
    // Windows first, so that their procedures see WM_DESTROY with everything still there.
    while (!Desktop().live[static_cast<std::size_t>(HandleKind::Window)].empty()) {
        const auto& windows = Desktop().live[static_cast<std::size_t>(HandleKind::Window)];
        const HWND window{*windows.begin()};
        if (!DestroyWindow(window)) RemoveObject(HandleKind::Window, window.value);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Registered message numbers stay: like the names they stand for, they last the run.
    std::map<std::string, UINT> registered = std::move(Desktop().registeredMessages);
    Desktop() = DesktopState{};
    Desktop().registeredMessages = std::move(registered);
    ForgetModules();
    MakeStockObjects(Desktop());
}

std::uint16_t AddObject(HandleKind kind, std::unique_ptr<Object> object) {
    DesktopState& state = Desktop();
    std::vector<DesktopState::Slot>& slots = state.slots;
    std::size_t& nextSlot = state.nextSlot;
    constexpr std::size_t Limit = FirstPlaceHandle - 1;  // the numbers above name places
    for (std::size_t tries = 0; tries < Limit; ++tries) {
        if (nextSlot > Limit) nextSlot = 1;
        const std::size_t at = nextSlot++;
        if (at >= slots.size()) slots.resize(at + 1);
        if (!slots[at].object) {
            slots[at] = {kind, std::move(object)};
            state.live[static_cast<std::size_t>(kind)].insert(static_cast<std::uint16_t>(at));
            return static_cast<std::uint16_t>(at);
        }
    }
    return 0;  // every handle is in use
}

Object* FindObject(HandleKind kind, std::uint16_t number) {
    std::vector<DesktopState::Slot>& slots = Desktop().slots;
    if (number == 0 || number >= slots.size()) return nullptr;
    DesktopState::Slot& slot = slots[number];
    return slot.object && slot.kind == kind ? slot.object.get() : nullptr;
}

void RemoveObject(HandleKind kind, std::uint16_t number) {
    if (FindObject(kind, number) == nullptr) return;
    // Taken out of its slot first: an object's destructor may look the table up.
    const std::unique_ptr<Object> object = std::move(Desktop().slots[number].object);
    Desktop().live[static_cast<std::size_t>(kind)].erase(number);
}

const std::set<std::uint16_t>& LiveObjects(HandleKind kind) {
    return Desktop().live[static_cast<std::size_t>(kind)];
}

void QueueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Find(window) == nullptr) return;
    if (message == WM_TIMER) {
        // One waiting tick per timer is enough; a slow procedure must not drown in them.
        for (const MSG& waiting : Queue()) {
            if (waiting.window == window && waiting.message == WM_TIMER && waiting.wParam == wParam)
                return;
        }
    }
    Queue().push_back({window, message, wParam, lParam});
}

void ForgetMessages(HWND window) {
    std::erase_if(Queue(), [window](const MSG& m) { return m.window == window; });
}

void ForgetTimerMessage(HWND window, UINT id) {
    std::erase_if(Queue(), [window, id](const MSG& m) {
        return m.window == window && m.message == WM_TIMER && m.wParam == id;
    });
}

HWND HandleOf(const QObject* widget) {
    if (widget == nullptr) return HWND{};
    const QVariant value = widget->property("vancalHandle");
    return value.isValid() ? HWND{static_cast<std::uint16_t>(value.toUInt())} : HWND{};
}

void SetHandle(QObject* widget, HWND window) {
    widget->setProperty("vancalHandle", static_cast<unsigned>(window.value));
}

// The next message for the filter: a queued one, else a paint that is due.
bool TakeMessage(MSG& message, HWND window, UINT first, UINT last) {
    std::deque<MSG>& queue = Queue();
    const auto found = std::find_if(queue.begin(), queue.end(),
                                    [&](const MSG& m) { return Matches(m, window, first, last); });
    if (found != queue.end()) {
        message = *found;
        queue.erase(found);
        return true;
    }
    if (const HWND toPaint = WindowToPaint(window)) {
        Find(toPaint)->needsPaint = false;
        if (const HDC context = GetDC(toPaint)) {
            SendMessage(toPaint, WM_ERASEBKGND, context.value, 0);
            ReleaseDC(toPaint, context);
        }
        message = {toPaint, WM_PAINT, 0, 0};
        return true;
    }
    return false;
}

bool RunModalLoop(const bool& done) {
    HandOverInput();  // before anything typed later reaches the dialog
    MSG message;
    while (!done) {
        QApplication::processEvents();
        // Widgets of destroyed windows go now: no Qt event loop of its own ever runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done) break;
        if (!TakeMessage(message, HWND{}, 0, 0)) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(message.wParam);
            return false;
        }
        DispatchMessage(&message);
    }
    return true;
}

}  // namespace detail

namespace {
DesktopProblem lastProblem = DesktopProblem::None;

// Where XDG_RUNTIME_DIR is unset, Qt says so on every start and makes a folder of its own
// under /tmp; the programs keep nothing of theirs in Qt's runtime folder, and a program's
// error output holds its own words only. Just that one line is dropped: every other
// message goes on to the handler that was there before, Qt's own unless a test set one.
QtMessageHandler handlerBefore = nullptr;

void DropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    // Off the screen, where the layer-shell saver's dialogs are drawn before they show on
    // the compositor above the saver, Qt says on every dialog that it cannot raise one.
    if (type == QtWarningMsg && text == QLatin1String("This plugin does not support raise()")) {
        return;
    }
    if (handlerBefore != nullptr) handlerBefore(type, context, text);
}
}  // namespace

bool StartDesktop(int& argc, char** argv, DesktopNeeds needs) {
    if (QApplication::instance() != nullptr) return true;
    // Before anything of Qt's runs, the display probe included; once for the whole run.
    static bool filtering = false;
    if (!filtering) {
        handlerBefore = qInstallMessageHandler(DropRuntimeFolderNotice);
        filtering = true;
    }
    // Qt ends the process when its platform or display cannot be opened; it is asked first.
    lastProblem = detail::DesktopCanStart(argc, argv, needs);
    if (lastProblem != DesktopProblem::None) return false;
    // The application object lives for the whole run, like the desktop it stands for.
    static QApplication* application = new QApplication(argc, argv);
    application->setQuitOnLastWindowClosed(false);
    detail::WatchForWindowsDestroyedElsewhere();
    // The stock objects take their handles first, so that they always exist.
    detail::MakeStockObjects(detail::Desktop());
    return true;
}

DesktopProblem WhyDesktopDidNotStart() {
    return lastProblem;
}

std::string DesktopProblemText() {
    switch (lastProblem) {
        case DesktopProblem::None:
            break;
        case DesktopProblem::NoDisplay:
            return "no display could be opened";
        case DesktopProblem::NoSuchPlatform:
            return detail::NoSuchPlatformText();
    }
    return {};
}

bool GetMessage(MSG* message, HWND window, UINT first, UINT last) {
    if (message == nullptr || QApplication::instance() == nullptr) return false;
    // Input and timers that fell due join the queue before it is read, so that a procedure
    // posting to itself cannot starve them. With nothing waiting, the wait below takes them in
    // as well, in one look at the connection instead of two.
    if (!detail::Queue().empty() || detail::WindowToPaint(HWND{})) QApplication::processEvents();
    // Widgets of destroyed windows go now: no Qt event loop of its own ever runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (!detail::TakeMessage(*message, window, first, last)) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    return message->message != WM_QUIT;
}

bool TranslateMessage(const MSG* message) {
    return message != nullptr;
}

LRESULT DispatchMessage(const MSG* message) {
    if (message == nullptr) return 0;
    return SendMessage(message->window, message->message, message->wParam, message->lParam);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const detail::WindowData* data = detail::Find(window);
    if (data == nullptr || data->procedure == nullptr) return 0;
    return data->procedure(window, message, wParam, lParam);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (detail::Find(window) == nullptr) return false;
    detail::QueueMessage(window, message, wParam, lParam);
    return true;
}

void PostQuitMessage(int exitCode) {
    detail::Queue().push_back({HWND{}, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}

UINT RegisterWindowMessage(const char* name) {
    if (name == nullptr || *name == 0) return 0;
    std::map<std::string, UINT>& registered = detail::Desktop().registeredMessages;
    const std::string key = detail::FoldedName(name);
    const auto found = registered.find(key);
    if (found != registered.end()) return found->second;
    if (registered.size() >= 0x10000 - RegisteredMessageBase) return 0;
    const auto number = static_cast<UINT>(RegisteredMessageBase + registered.size());
    registered.emplace(key, number);
    return number;
}

}  // namespace platform

// For builds with the leak sanitizer: fontconfig and the desktop bus, which Qt loads, keep
// their caches and connections for the life of the process, and report them as leaks at
// its end. Other builds never call this.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the sanitizer runtime looks for.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
// Nor does the sanitizer list the suppressions it used at the end of every run: a program's
// error output is its own.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the sanitizer runtime looks for.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
