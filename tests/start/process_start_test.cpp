// The wizard started as its own process: one copy per logon, a second start bringing the
// first forward, and what a start without settings or with an error shows.
#include "tests/support/catalogue_files.h"
#include "tests/support/real_input.h"
#include "tests/support/settings_key.h"
#include "tests/support/wizard_process.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr char instanceName[] = "Asistente para unificaci\xF3n de auxiliares";

BOOL CALLBACK CollectWizardWindow(HWND window, LPARAM list) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (std::wstring(name) == L"TFormMain") {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> WizardWindows() {
    std::vector<HWND> found;
    EnumWindows(CollectWizardWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK CollectText(HWND window, LPARAM texts) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(text);
    return TRUE;
}

// The texts of a window's controls, read from another process.
std::vector<std::wstring> TextsOf(HWND window) {
    std::vector<std::wstring> texts;
    EnumChildWindows(window, CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

struct FoundChild {
    std::wstring text;
    HWND window = nullptr;
};

BOOL CALLBACK FindChildByText(HWND window, LPARAM found) {
    auto& child = *reinterpret_cast<FoundChild*>(found);
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    if (child.text == text) {
        child.window = window;
        return FALSE;
    }
    return TRUE;
}

// A control of another process's window, by its text.
HWND ChildWithText(HWND window, const std::wstring& text) {
    FoundChild child{text};
    EnumChildWindows(window, FindChildByText, reinterpret_cast<LPARAM>(&child));
    return child.window;
}

BOOL CALLBACK FindTableList(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"ListBox" && SendMessageW(window, LB_GETCOUNT, 0, 0) == 6) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND TableList(HWND window) {
    HWND list = nullptr;
    EnumChildWindows(window, FindTableList, reinterpret_cast<LPARAM>(&list));
    return list;
}

bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
        if (done()) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

class ProcessStartTest : public testing::Test {
protected:
    void SetUp() override {
        folder = FolderWithCatalogue(L"base.mdb");
        UseCatalogue(settings, folder);
    }
    SettingsKey settings;
    std::wstring folder;
};

TEST_F(ProcessStartTest, SecondStartBringsTheRunningWindowForwardAndEnds) {
    WizardProcess first;
    const HWND window = WaitForWizardWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_HIDE);

    WizardProcess second;
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(WizardWindows().size(), 1u);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ExitCode(), 0);
    EXPECT_TRUE(WizardWindows().empty());
}

// Another program's "TFormMain" window lies above the minimised wizard: the second start leaves
// it alone, and restores the wizard and brings it forward.
TEST_F(ProcessStartTest, SecondStartRestoresTheWizardAndNoOtherProgramsWindow) {
    WizardProcess first;
    const HWND window = WaitForWizardWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    WizardProcess other(BesideTest(L"other_program.exe"));
    const HWND otherWindow = WaitForWindow("Otro programa", false);
    ASSERT_NE(otherWindow, nullptr);
    SetWindowPos(otherWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    WizardProcess second;
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_FALSE(IsWindowVisible(otherWindow));

    PostMessageW(otherWindow, WM_CLOSE, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(other.ExitCode(), 0);
    EXPECT_EQ(first.ExitCode(), 0);
}

// Behind the start-up box the window is not shown yet, and its later pages are not built: a second
// start brings the box forward and leaves the window hidden and disabled; Enter then answers the
// box, and the window opens as the first copy shows it.
TEST_F(ProcessStartTest, SecondStartBehindTheStartUpBoxBringsTheBoxAndNotTheWindow) {
    UseCatalogue(settings, FreshFolder());
    WizardProcess first;
    const HWND box = WaitForBox(instanceName);
    ASSERT_NE(box, nullptr);
    const HWND window = FindWindowA("TFormMain", instanceName);
    ASSERT_NE(window, nullptr);

    WizardProcess second;
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(GetForegroundWindow(), box);

    PressRealKey(nullptr, VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "Enter did not answer the box";
    EXPECT_EQ(WaitForWizardWindow(), window);
    EXPECT_TRUE(IsWindowEnabled(window));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ExitCode(), 0);
}

// A box over the shown wizard, and another window in front: a second start brings the box
// forward, not the disabled window behind it, so that the user's Enter answers it.
TEST_F(ProcessStartTest, SecondStartWithABoxUpBringsTheBoxForEnter) {
    folder = FolderWithCatalogue(L"no-procedencias.mdb");
    UseCatalogue(settings, folder);
    WizardProcess first;
    const HWND window = WaitForWizardWindow();
    ASSERT_NE(window, nullptr);
    const HWND next = ChildWithText(window, L"&Siguiente >");
    ASSERT_NE(next, nullptr);
    PostMessageW(next, BM_CLICK, 0, 0);
    HWND tables = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (tables = TableList(window)) != nullptr; }));
    SendMessageW(tables, LB_SETCURSEL, 5, 0); // Procedencias, missing from this catalogue
    PostMessageW(next, BM_CLICK, 0, 0);
    const HWND box = WaitForBox(instanceName);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(IsWindowVisible(window));
    const HWND mine = CreateWindowW(L"STATIC", L"Otra ventana", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                    100, nullptr, nullptr, nullptr, nullptr);
    BringToFront(mine);
    ASSERT_EQ(GetForegroundWindow(), mine);

    WizardProcess second;
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(GetForegroundWindow(), box);
    EXPECT_FALSE(IsWindowEnabled(window));
    PressRealKey(nullptr, VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "Enter did not answer the box";
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }));

    DestroyWindow(mine);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ExitCode(), 0);
}

// A copy in a folder whose name has letters outside Windows-1252 reads its own version.
TEST_F(ProcessStartTest, CopyInAFolderOfAnyNameStarts) {
    const std::wstring programs = folder + L"\\\u0141\u00F3d\u017A";
    ASSERT_TRUE(CreateDirectoryW(programs.c_str(), nullptr));
    const std::wstring copy = programs + L"\\varno-unify.exe";
    ASSERT_TRUE(CopyFileW(BesideTest(L"varno-unify.exe").c_str(), copy.c_str(), FALSE));
    WizardProcess wizard(copy);
    HWND window = nullptr;
    for (int i = 0; i < 200 && !window && !FindWindowA("#32770", instanceName); ++i) {
        Sleep(50);
        window = FindWindowA("TFormMain", instanceName);
        window = window && IsWindowVisible(window) ? window : nullptr;
    }
    EXPECT_EQ(FindWindowA("#32770", instanceName), nullptr) << "an error box";
    ASSERT_NE(window, nullptr);
    const std::vector<std::wstring> texts = TextsOf(window);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"2.0.1.0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        L"Asistente para unificaci\u00F3n de auxiliares de Varno 2.0"),
              texts.end());
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(wizard.ExitCode(), 0);
}

TEST_F(ProcessStartTest, SecondStartWithoutARunningWindowChangesNothing) {
    // The guard exists, as while another copy starts, but no wizard window does.
    const HANDLE guard = CreateMutexA(nullptr, FALSE, instanceName);
    WizardProcess second;
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(WizardWindows().empty());
    CloseHandle(guard);
}

TEST_F(ProcessStartTest, StartWhoseGuardCannotBeCreatedRunsAsTheOnlyCopy) {
    // Another kind of object holds the name: the mutex cannot be created.
    const HANDLE squatter = CreateEventA(nullptr, TRUE, FALSE, instanceName);
    ASSERT_NE(squatter, nullptr);
    WizardProcess wizard;
    const HWND window = WaitForWizardWindow();
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(wizard.ExitCode(), 0);
    CloseHandle(squatter);
}

TEST_F(ProcessStartTest, StartWithoutDataPathTellsTheUserAndEnds) {
    settings.Set(L"DataPath", L"");
    WizardProcess wizard;
    const HWND box = WaitForBox("Informaci\xF3n");
    ASSERT_NE(box, nullptr);
    // The window is shown all the same; the program ends once the box is answered.
    EXPECT_NE(FindWindowA("TFormMain", instanceName), nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(wizard.ExitCode(), 0);
}

// A start whose catalogue cannot be opened: the error box comes first, with the application's
// title, and the window opens once it is answered.
TEST_F(ProcessStartTest, StartErrorIsShownBeforeTheWindow) {
    UseCatalogue(settings, FreshFolder());
    WizardProcess wizard;
    const HWND box = WaitForBox(instanceName);
    ASSERT_NE(box, nullptr);
    const HWND window = FindWindowA("TFormMain", instanceName);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitForWizardWindow(), window);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(wizard.ExitCode(), 0);
}

} // namespace
