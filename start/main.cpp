// The entry routine: one running copy per logon; a second start brings the running copy's window
// to the front and ends.
#include "wizard/application.h"
#include "wizard/form_main.h"

#include <windows.h>

namespace {

// The mutex, the application title and the window's caption; "ó" is the byte 0xF3 of
// Windows-1252. The mutex and the window search keep the 8-bit forms: the mutex's name is that
// byte sequence, which other copies of this and earlier builds look for, and the name holds no
// letter outside Windows-1252.
constexpr char instanceName[] = "Asistente para unificaci\xF3n de auxiliares";

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Held for the whole life of the process; the system releases it at the end.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, instanceName);
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Other programs of the same toolkit name their main window "TFormMain" too: the caption
        // tells this wizard's apart.
        if (const HWND running = FindWindowA("TFormMain", instanceName)) {
            ShowWindow(running, IsIconic(running) ? SW_RESTORE : SW_SHOW);
            SetForegroundWindow(running);
        }
        return 0;
    }
    Application.SetTitle("Asistente para unificación de auxiliares");
    Application.CreateForm<TFormMain>();
    Application.Run();
    return 0;
}
