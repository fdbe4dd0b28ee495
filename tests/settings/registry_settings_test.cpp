// Reading the settings' text values from the registry.
#include "settings/registry_settings.h"

#include "tests/support/settings_key.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>

namespace {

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
