// The version resource as the wizard and the tests carry it, and the settings key it names.
#include "settings/version_lookup.h"

#include "base/text.h"
#include "settings/registry_settings.h"
#include "tests/support/wizard_process.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace {

std::optional<std::wstring> VersionString(const std::wstring& file, const std::wstring& name) {
    const std::wstring absent = L"<absent>";
    std::wstring result = absent;
    GetVersionValue(file, name, result);
    return result == absent ? std::nullopt : std::optional(result);
}

TEST(VersionTest, ReadsTheFileVersionOfTheRunningExecutable) {
    std::wstring result;
    GetVersionValue(ExeName(), L"FileVersion", result);
    EXPECT_EQ(result, L"2.0.1.0");
    EXPECT_EQ(GetShortVersion(), "2.0");
    EXPECT_EQ(GetRegistryKeyPath(), "\\Software\\Varno\\2.0");
    // The key fixed at build time is the one the version resource gives.
    EXPECT_EQ(WideFromUtf8(GetRegistryKeyPath()), SettingsKeyPath);
}

TEST(VersionTest, WizardCarriesItsStringTable) {
    // Both this test and the wizard carry the wizard's version resource.
    const std::wstring exe = BesideTest(L"varno-unify.exe");
    EXPECT_EQ(VersionString(exe, L"FileVersion"), L"2.0.1.0");
    EXPECT_EQ(VersionString(exe, L"ProductVersion"), L"1.0.0.0");
    for (const wchar_t* name :
         {L"CompanyName", L"FileDescription", L"InternalName", L"LegalCopyright",
          L"LegalTrademarks", L"OriginalFilename", L"ProductName", L"Comments"}) {
        EXPECT_EQ(VersionString(exe, name), L"") << testing::PrintToString(name);
    }
}

TEST(VersionTest, WizardCarriesItsFixedPartAndTranslation) {
    // Both this test and the wizard carry the wizard's version resource.
    const std::wstring exe = BesideTest(L"varno-unify.exe");
    DWORD handle = 0;
    std::vector<char> info(GetFileVersionInfoSizeW(exe.c_str(), &handle));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, info.size(), info.data()));

    void* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", &data, &size));
    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(data);
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00020000u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00010000u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00000000u);
    EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.dwFileFlags, 0u);
    EXPECT_EQ(fixed.dwFileOS, 4u);
    EXPECT_EQ(fixed.dwFileType, 1u);
    EXPECT_EQ(fixed.dwFileSubtype, 0u);
    EXPECT_EQ(fixed.dwFileDateMS, 0u);
    EXPECT_EQ(fixed.dwFileDateLS, 0u);

    ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", &data, &size));
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(static_cast<const WORD*>(data)[0], 0x0C0A);
    EXPECT_EQ(static_cast<const WORD*>(data)[1], 1252);
}

TEST(VersionTest, LeavesTheResultAloneForAFileWithoutVersionInformation) {
    const std::wstring file = L"sin-version.txt";
    std::ofstream(std::filesystem::path(file)) << "no version here";
    std::wstring result = L"antes";
    GetVersionValue(file, L"FileVersion", result);
    EXPECT_EQ(result, L"antes");
    GetVersionValue(L"no-existe.exe", L"FileVersion", result);
    EXPECT_EQ(result, L"antes");
    DeleteFileW(file.c_str());
}

} // namespace
