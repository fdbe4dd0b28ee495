// The entry routine: one running copy per logon; a second start brings the running copy's window,
// or the box it shows, to the front and ends.
#include "base/text.h"
#include "wizard/application.h"
#include "wizard/caption.h"
#include "wizard/form_main.h"

#include <windows.h>

#include <string_view>

namespace {

BOOL CALLBACK FindOpenBox(HWND window, LPARAM found) {
    char name[8] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string_view(name) == "#32770" && IsWindowVisible(window) && IsWindowEnabled(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// The message box the running copy shows, if any: it is what takes the user's keys.
HWND OpenBoxOf(HWND running) {
    HWND box = nullptr;
    EnumThreadWindows(GetWindowThreadProcessId(running, nullptr), FindOpenBox,
                      reinterpret_cast<LPARAM>(&box));
    return box;
}

// The box comes forward and the window behind it stays as it is: shown, it would take input the
// box holds back, and the wizard's foreground would keep Enter from the box. A window that is
// disabled and shows no box is still being made: the first copy shows it when it is ready.
void BringForward(HWND running) {
    if (const HWND box = OpenBoxOf(running)) {
        SetForegroundWindow(box);
        return;
    }
    if (!IsWindowEnabled(running)) {
        return;
    }
    ShowWindow(running, IsIconic(running) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(running);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Held for the whole life of the process; the system releases it at the end.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, wizardCaption1252);
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Other programs of the same toolkit name their main window "TFormMain" too: the caption
        // tells this wizard's apart.
        if (const HWND running = FindWindowA("TFormMain", wizardCaption1252)) {
            BringForward(running);
        }
        return 0;
    }
    Application.SetTitle(Utf8FromWide(wizardCaption));
    Application.CreateForm(CreateMainForm);
    Application.Run();
    return 0;
}
