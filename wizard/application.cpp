// The application object: its hidden window, the message loop, the message boxes with the
// thread's windows disabled behind them, and the display of failures.
#include "wizard/application.h"

#include "base/exception.h"
#include "base/text.h"

#include <atomic>
#include <thread>
#include <vector>

TApplication Application;

namespace {

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// How the process was asked to show its first window.
int StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW)) {
        return SW_SHOWNORMAL;
    }
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
        return SW_SHOWMAXIMIZED;
    case SW_SHOWMINNOACTIVE:
        return SW_SHOWMINNOACTIVE;
    default:
        return SW_SHOWNORMAL;
    }
}

BOOL CALLBACK DisableWindow(HWND window, LPARAM disabled) {
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        reinterpret_cast<std::vector<HWND>*>(disabled)->push_back(window);
    }
    return TRUE;
}

// The thread's windows that take input, disabled while a box of the application is open: no click
// behind the box starts a second run of what failed.
std::vector<HWND> DisableThreadWindows() {
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    return disabled;
}

void EnableWindows(const std::vector<HWND>& windows) {
    for (const HWND window : windows) {
        if (IsWindow(window)) {
            EnableWindow(window, TRUE);
        }
    }
}

// The messages of keys pressed and of mouse buttons, as ranges. A second press of a button becomes
// a double click only as it is taken, so presses, double clicks and releases go together.
struct MessageRange {
    UINT first, last;
};
constexpr MessageRange queuedInput[] = {{WM_KEYDOWN, WM_KEYDOWN},
                                        {WM_CHAR, WM_DEADCHAR},
                                        {WM_SYSKEYDOWN, WM_SYSKEYDOWN},
                                        {WM_SYSCHAR, WM_SYSDEADCHAR},
                                        {WM_LBUTTONDOWN, WM_MBUTTONDBLCLK},
                                        {WM_XBUTTONDOWN, WM_XBUTTONDBLCLK},
                                        {WM_NCLBUTTONDOWN, WM_NCMBUTTONDBLCLK},
                                        {WM_NCXBUTTONDOWN, WM_NCXBUTTONDBLCLK}};

} // namespace

InputQueuedMeanwhileDropped::~InputQueuedMeanwhileDropped() {
    for (const MessageRange range : queuedInput) {
        MSG message;
        while (PeekMessageW(&message, nullptr, range.first, range.last, PM_REMOVE)) {
        }
    }
    // A control that took the mouse at the press which began the run waits for no release now.
    if (GetCapture() != nullptr) {
        ReleaseCapture();
    }
}

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    // The hidden window is made with the title when a box first needs it.
    if (window_ != nullptr) {
        SetWindowTextW(window_, WideFromUtf8(title).c_str());
    }
}

HICON TApplication::Icon() const {
    static const HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    return icon;
}

HICON TApplication::SmallIcon() const {
    static const HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return icon;
}

HWND TApplication::Window() {
    if (window_ == nullptr) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ApplicationWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = Icon();
        windowClass.hIconSm = SmallIcon();
        windowClass.lpszClassName = L"TApplication";
        RegisterClassExW(&windowClass);
        // Hidden: it only owns the program's message boxes.
        window_ = CreateWindowExW(0, L"TApplication", WideFromUtf8(title_).c_str(), WS_POPUP, 0, 0,
                                  0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    return window_;
}

void TApplication::CreateForm(const std::function<MainForm()>& make) {
    Dispatch([&] { main_ = make(); });
}

void TApplication::Run() {
    if (!main_.form) {
        return;
    }
    main_.show(StartupShowCommand());
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        Route(message);
    }
    main_ = {};
}

void TApplication::Route(MSG message) {
    // Tab order, Enter on the default button and the access keys.
    const HWND window = main_.form ? main_.form->Handle() : GetAncestor(message.hwnd, GA_ROOT);
    if (window != nullptr && IsWindow(window) && IsDialogMessageW(window, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void TApplication::RunAside(const std::function<void()>& work,
                            const std::function<bool(const MSG&)>& refused,
                            const std::function<void()>& tick) {
    std::exception_ptr failure;
    std::atomic<bool> ended{false};
    const DWORD thread = GetCurrentThreadId();
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        ended = true;
        // Wakes the wait below at once; else its tenth of a second ends it.
        PostThreadMessageW(thread, WM_NULL, 0, 0);
    });
    std::optional<int> quit;
    while (!ended) {
        MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (!ended && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = static_cast<int>(message.wParam);
            } else if (!refused(message)) {
                Route(message);
            }
        }
        tick();
    }
    worker.join();
    // The quit message ends the program's own loop, once this is done.
    if (quit) {
        PostQuitMessage(*quit);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    if (boxAnswer_) {
        return boxAnswer_(text, caption, flags);
    }
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    const std::vector<HWND> disabled = DisableThreadWindows();
    const int answer =
        ::MessageBoxW(Window(), WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(), flags);
    EnableWindows(disabled);
    if (active != nullptr && IsWindow(active)) {
        SetActiveWindow(active);
    }
    // Disabling the window took the focus from it: it goes back where it was.
    if (focus != nullptr && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus)) {
        SetFocus(focus);
    }
    return answer;
}

void TApplication::ShowException(const std::exception& failure) {
    ReleaseCapture();
    if (dynamic_cast<const EAbort*>(&failure) != nullptr) {
        return;
    }
    MessageBox(ExceptionBoxText(failure.what()), title_, MB_OK | MB_ICONSTOP);
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        ShowException(failure);
    }
}
