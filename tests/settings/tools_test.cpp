// The version resource as the wizard and the tests carry it, the settings key it names, and
// reading the settings' text values from the registry.
#include "base/text.h"
#include "settings/tools.h"

#include "tests/support/settings_key.h"
#include "tests/support/wizard_process.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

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

// Each test starts without the settings key.
class SettingsTest : public testing::Test {
protected:
    SettingsKey settings;
};

TEST_F(SettingsTest, MissingKeyIsCreatedEmptyAndGivesTheDefault) {
    ASSERT_FALSE(SettingsKey::ExistsEmpty());
    EXPECT_EQ(ReadRegistryString(L"DataPath", L"por defecto"), L"por defecto");
    EXPECT_TRUE(SettingsKey::ExistsEmpty());
}

struct ValueCase {
    const char* what;
    DWORD type;
    std::string data;
    std::wstring expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.what;
}

class SettingsValueTest : public SettingsTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValueTest, ReadsTheValueAsText) {
    settings.Write("DataPath", GetParam().type, GetParam().data);
    EXPECT_EQ(ReadRegistryString(L"DataPath", L"por defecto"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsValueTest,
    testing::Values(ValueCase{"plain", REG_SZ, std::string("C:\\Varno\\Datos\0", 15),
                              L"C:\\Varno\\Datos"},
                    ValueCase{"no data at all", REG_SZ, "", L""},
                    ValueCase{"only the terminator", REG_SZ, std::string("\0", 1), L""},
                    ValueCase{"expandable, left unexpanded", REG_EXPAND_SZ,
                              std::string("%APPDATA%\\Varno\0", 16), L"%APPDATA%\\Varno"},
                    ValueCase{"cut at the first NUL", REG_SZ, std::string("C:\\Uno\0C:\\Dos\0", 14),
                              L"C:\\Uno"},
                    ValueCase{"no terminator", REG_SZ, "C:\\Datos", L"C:\\Datos"},
                    ValueCase{"accents in Windows-1252", REG_SZ,
                              std::string("C:\\Cat\xE1logo\\Bibliotec\xE1rio\0", 25),
                              L"C:\\Cat\u00E1logo\\Bibliotec\u00E1rio"},
                    ValueCase{"blanks only", REG_SZ, std::string("   \0", 4), L"   "}),
    [](const testing::TestParamInfo<ValueCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(SettingsTest, MissingValueGivesTheDefault) {
    settings.Write("OtroValor", REG_SZ, "x");
    EXPECT_EQ(ReadRegistryString(L"DataPath", L"por defecto"), L"por defecto");
}

// Letters outside Windows-1252 arrive whole, as a folder's name may hold them.
TEST_F(SettingsTest, ValueWithAnyLetterArrivesWhole) {
    for (const std::wstring path :
         {L"C:\\Biblioteca\\Cat\u00E1logo", L"C:\\Datos\\\u0141\u00F3d\u017A",
          L"D:\\\u010Capek\\\u0394\u03B5\u03B4\u03BF\u03BC\u03AD\u03BD\u03B1"}) {
        settings.Set(L"DataPath", path);
        EXPECT_EQ(ReadRegistryString(L"DataPath", L""), path);
    }
}

TEST_F(SettingsTest, ValueOfAnotherTypeIsAnError) {
    settings.Write("DataPath", REG_DWORD, std::string("\x01\x00\x00\x00", 4));
    try {
        ReadRegistryString(L"DataPath", L"");
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Invalid data type for 'DataPath'");
    }
}

} // namespace
