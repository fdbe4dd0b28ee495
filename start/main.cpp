// The entry routine: one running copy per logon; a second start brings the running copy's window
// to the front and ends.
#include "base/text.h"
#include "wizard/application.h"
#include "wizard/caption.h"
#include "wizard/form_main.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Held for the whole life of the process; the system releases it at the end.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, wizardCaption1252);
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Other programs of the same toolkit name their main window "TFormMain" too: the caption
        // tells this wizard's apart.
        if (const HWND running = FindWindowA("TFormMain", wizardCaption1252)) {
            ShowWindow(running, IsIconic(running) ? SW_RESTORE : SW_SHOW);
            SetForegroundWindow(running);
        }
        return 0;
    }
    Application.SetTitle(Utf8FromWide(wizardCaption));
    Application.CreateForm(CreateMainForm);
    Application.Run();
    return 0;
}
