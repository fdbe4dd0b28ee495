// The entry routine: one running copy per logon; a second start brings the running copy's window,
// or the box it shows, to the front and ends.
#include "wizard/application.h"
#include "wizard/form_main.h"

#include <windows.h>

#include <string_view>

namespace {

// The mutex, the application title and the window's caption; "ó" is the byte 0xF3 of
// Windows-1252. The mutex and the window search keep the 8-bit forms: the mutex's name is that
// byte sequence, which other copies of this and earlier builds look for, and the name holds no
// letter outside Windows-1252.
constexpr char instanceName[] = "Asistente para unificaci\xF3n de auxiliares";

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
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, instanceName);
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Other programs of the same toolkit name their main window "TFormMain" too: the caption
        // tells this wizard's apart.
        if (const HWND running = FindWindowA("TFormMain", instanceName)) {
            BringForward(running);
        }
        return 0;
    }
    Application.SetTitle("Asistente para unificación de auxiliares");
    Application.CreateForm();
    Application.Run();
    return 0;
}
