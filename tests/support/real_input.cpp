// Real input for the tests: keys, typing, mouse moves and clicks through SendInput, at a window
// brought to the front first, as a user's hand would give them.
#include "tests/support/real_input.h"

#include "tests/support/window_driver.h"

#include <commctrl.h>

#include <vector>

namespace {

BOOL CALLBACK AddShownTip(HWND window, LPARAM tips) {
    wchar_t name[64];
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name) == TOOLTIPS_CLASSW && IsWindowVisible(window)) {
        wchar_t text[2048] = {};
        GetWindowTextW(window, text, 2048);
        reinterpret_cast<std::vector<std::wstring>*>(tips)->push_back(text);
    }
    return TRUE;
}

// The visible tooltip windows of this thread, by their texts.
std::vector<std::wstring> ShownTips() {
    std::vector<std::wstring> tips;
    EnumThreadWindows(GetCurrentThreadId(), AddShownTip, reinterpret_cast<LPARAM>(&tips));
    return tips;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT Mouse(DWORD flags, POINT screen = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute coordinates run from 0 to 65535 over the screen.
        input.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
        input.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
    }
    return input;
}

POINT OnScreen(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

std::vector<INPUT> KeyPress(WORD key, WORD modifier = 0) {
    std::vector<INPUT> inputs;
    if (modifier != 0) {
        inputs.push_back(Key(modifier, false));
    }
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
    if (modifier != 0) {
        inputs.push_back(Key(modifier, true));
    }
    return inputs;
}

WORD ShiftIf(bool shift) {
    return shift ? VK_SHIFT : 0;
}

// Takes and dispatches messages until no input or posted message has come for a moment: real
// input reaches the queue through the system, not at once. Paint and timer messages do not count.
void PumpUntilQuiet(HWND dialog) {
    for (int quiet = 0; quiet < 3;) {
        if (HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0) {
            Pump(dialog);
            quiet = 0;
        } else {
            Sleep(10);
            ++quiet;
        }
    }
}

} // namespace

void BringToFront(HWND window) {
    for (int attempt = 0; attempt < 20 && GetForegroundWindow() != window; ++attempt) {
        SetForegroundWindow(window);
        PumpFor(window, 20);
    }
}

void PumpFor(HWND dialog, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        Pump(dialog);
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
    Pump(dialog);
}

void TypeText(HWND dialog, std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (const wchar_t c : text) {
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    Send(inputs);
    PumpFor(dialog, 100);
}

void PressRealKey(HWND dialog, WORD key, bool shift) {
    Send(KeyPress(key, ShiftIf(shift)));
    PumpFor(dialog, 100);
}

void PressRealKeyTimes(HWND dialog, WORD key, int times) {
    std::vector<INPUT> inputs;
    for (int i = 0; i < times; ++i) {
        inputs.push_back(Key(key, false));
        inputs.push_back(Key(key, true));
    }
    Send(inputs);
    PumpFor(dialog, 100);
}

void MoveMouse(HWND dialog, HWND window, POINT client) {
    Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, OnScreen(window, client))});
    PumpFor(dialog, 50);
}

void DoubleClickAt(HWND dialog, HWND window, POINT client, bool control) {
    std::vector<INPUT> inputs;
    if (control) {
        inputs.push_back(Key(VK_CONTROL, false));
    }
    inputs.push_back(Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, OnScreen(window, client)));
    for (int click = 0; click < 2; ++click) {
        inputs.push_back(Mouse(MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(Mouse(MOUSEEVENTF_LEFTUP));
    }
    if (control) {
        inputs.push_back(Key(VK_CONTROL, true));
    }
    Send(inputs);
    PumpFor(dialog, 100);
}

void ClickAt(HWND dialog, HWND window, POINT client) {
    Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, OnScreen(window, client)),
          Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
    PumpFor(dialog, 100);
}

void ClicksAt(HWND dialog, HWND window, POINT client, int clicks) {
    std::vector<INPUT> inputs{
        Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, OnScreen(window, client))};
    for (int click = 0; click < clicks; ++click) {
        inputs.push_back(Mouse(MOUSEEVENTF_LEFTDOWN));
        inputs.push_back(Mouse(MOUSEEVENTF_LEFTUP));
    }
    Send(inputs);
    PumpFor(dialog, 100);
}

void SendRealClick(HWND window) {
    RECT area;
    GetWindowRect(window, &area);
    Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                {(area.left + area.right) / 2, (area.top + area.bottom) / 2}),
          Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
}

void SendRealKey(WORD key, WORD modifier) {
    Send(KeyPress(key, modifier));
}

void RealClick(HWND dialog, const Control& control) {
    SendRealClick(control.Handle());
    PumpUntilQuiet(dialog);
}

void RealKey(HWND dialog, WORD key, bool shift) {
    Send(KeyPress(key, ShiftIf(shift)));
    PumpUntilQuiet(dialog);
}

void RealKeyWith(HWND dialog, WORD modifier, WORD key) {
    Send(KeyPress(key, modifier));
    PumpUntilQuiet(dialog);
}

std::vector<std::wstring> TipAfterHover(HWND dialog) {
    for (int wait = 0; wait < 200; ++wait) {
        PumpFor(dialog, 50);
        if (const std::vector<std::wstring> tips = ShownTips(); !tips.empty()) {
            return tips;
        }
    }
    return {};
}
