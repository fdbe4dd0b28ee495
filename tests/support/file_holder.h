#pragma once

// Another program holding a file open until the test ends it: hold_file.exe beside the test.
#include "tests/support/wizard_process.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

// The event it sets is this test's own, so that tests holding files may run side by side.
class FileHolder {
public:
    explicit FileHolder(const std::wstring& path) {
        const std::wstring event =
            L"varno-test-file-held-" + std::to_wstring(GetCurrentProcessId());
        const HANDLE held = CreateEventW(nullptr, TRUE, FALSE, event.c_str());
        std::wstring command =
            L"\"" + BesideTest(L"hold_file.exe") + L"\" \"" + path + L"\" " + event;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process_));
        EXPECT_EQ(WaitForSingleObject(held, 20000), WAIT_OBJECT_0) << "the file was not held";
        CloseHandle(held);
    }
    ~FileHolder() {
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, 10000);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

private:
    PROCESS_INFORMATION process_{};
};
