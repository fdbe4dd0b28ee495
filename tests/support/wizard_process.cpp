// Starting the wizard as its own process beside the test, and finding its window and boxes
// by their captions.
#include "tests/support/wizard_process.h"

#include "settings/version_lookup.h"
#include "wizard/caption.h"

#include <gtest/gtest.h>

#include <string>

std::wstring BesideTest(const std::wstring& name) {
    const std::wstring self = ExeName();
    return self.substr(0, self.find_last_of(L'\\') + 1) + name;
}

WizardProcess::WizardProcess(const std::wstring& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + exe + L"\"";
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process_));
    CloseHandle(process_.hThread);
}

WizardProcess::~WizardProcess() {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hProcess);
}

long WizardProcess::ExitCode(DWORD milliseconds) const {
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
}

HWND WaitForWindow(const char* caption, bool visible) {
    for (int i = 0; i < 200; ++i) {
        if (const HWND window = FindWindowA("TFormMain", caption);
            window && (!visible || IsWindowVisible(window))) {
            return window;
        }
        Sleep(50);
    }
    return nullptr;
}

HWND WaitForWizardWindow() {
    return WaitForWindow(wizardCaption1252, true);
}

HWND WaitForBox(const char* caption) {
    for (int i = 0; i < 200; ++i) {
        if (const HWND box = FindWindowA("#32770", caption)) {
            return box;
        }
        Sleep(50);
    }
    return nullptr;
}
