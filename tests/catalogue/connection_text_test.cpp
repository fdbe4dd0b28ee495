// The connection text: its pieces, values that need quotes, and reading it back.
#include "catalogue/connection_text.h"

#include "catalogue/database_error.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionTextTest, JoinsTheSevenPieces) {
    EXPECT_EQ(BuildConnectionText(L"clave12345", L"C:\\Varno\\Datos"),
              L"Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=clave12345;"
              L"User ID=Admin;Data Source=C:\\Varno\\Datos\\varno.mdb");
}

TEST(ConnectionTextTest, EmptyPasswordKeepsItsKey) {
    EXPECT_EQ(BuildConnectionText(L"", L"D:\\Datos"),
              L"Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=;"
              L"User ID=Admin;Data Source=D:\\Datos\\varno.mdb");
}

TEST(ConnectionTextTest, FolderIsAlwaysFollowedByOneAddedBackslash) {
    EXPECT_EQ(ParseConnectionText(BuildConnectionText(L"", L"C:\\Datos\\")).dataSource,
              L"C:\\Datos\\\\varno.mdb");
    EXPECT_EQ(ParseConnectionText(BuildConnectionText(L"", L"   ")).dataSource, L"   \\varno.mdb");
}

struct OutsideValue {
    std::wstring password;
    std::wstring dataPath;
};

void PrintTo(const OutsideValue& v, std::ostream* os) {
    *os << testing::PrintToString(v.password) << " in " << testing::PrintToString(v.dataPath);
}

class ConnectionTextQuotingTest : public testing::TestWithParam<OutsideValue> {};

// Whatever a password or a folder holds, the provider reads back exactly that password and that
// file, and the fixed provider and user.
TEST_P(ConnectionTextQuotingTest, NoValueCanAddOrChangeAnAttribute) {
    const SecretText text = BuildConnectionText(GetParam().password, GetParam().dataPath);
    const ConnectionAttributes read = ParseConnectionText(text);
    EXPECT_EQ(read.provider, L"Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(read.user, L"Admin");
    EXPECT_EQ(std::wstring_view(read.password), GetParam().password);
    EXPECT_EQ(read.dataSource, GetParam().dataPath + L"\\varno.mdb");
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConnectionTextQuotingTest,
    testing::Values(OutsideValue{L"x;Data Source=C:\\otro.mdb", L"C:\\Datos"},
                    OutsideValue{L"a\"b", L"C:\\Datos"}, OutsideValue{L"'", L"C:\\Datos"},
                    OutsideValue{L"\"", L"C:\\Datos"}, OutsideValue{L"{x}", L"C:\\Datos"},
                    OutsideValue{L"a=b", L"C:\\Datos"}, OutsideValue{L" lead", L"C:\\Datos"},
                    OutsideValue{L"trail ", L"C:\\Datos"},
                    OutsideValue{L"\"'; User ID=Hacker", L"C:\\Datos"},
                    OutsideValue{L"", L"C:\\Datos;Provider=Otro"},
                    OutsideValue{L"", L"C:\\Bibliotec{a}\\\"x\"'y'"},
                    OutsideValue{L"cl\u00E1ve\u010C", L"C:\\Cat\u00E1logo"},
                    OutsideValue{L"", L"   "}));

TEST(ConnectionTextTest, OrdinaryValuesAreNotQuoted) {
    EXPECT_EQ(QuoteConnectionValue(L"C:\\Mis datos\\Varno"), L"C:\\Mis datos\\Varno");
    EXPECT_EQ(QuoteConnectionValue(L"x;y"), L"\"x;y\"");
    EXPECT_EQ(QuoteConnectionValue(L"a\"b"), L"\"a\"\"b\"");
}

TEST(ConnectionTextTest, MalformedTextIsRefused) {
    EXPECT_THROW(ParseConnectionText(L"Data Source=\"C:\\abierto"), EDatabaseError);
    EXPECT_THROW(ParseConnectionText(L"SinIgual;Data Source=x"), EDatabaseError);
    EXPECT_THROW(ParseConnectionText(L"Data Source=\"a\"b"), EDatabaseError);
}

TEST(ConnectionTextTest, KeysIgnoreCaseAndTheLastOneCounts) {
    const ConnectionAttributes read =
        ParseConnectionText(L"data source=uno; DATA SOURCE = dos ;;Clave==Rara=valor");
    EXPECT_EQ(read.dataSource, L"dos");
}

} // namespace
