// The connection text and the ODBC connection string: their pieces, values that need braces
// or quotes, and the SQLite driver's percent-encoded file name.
#include "catalogue/connection_text.h"

#include "catalogue/database_error.h"
#include "catalogue/odbc_connection_string.h"
#include "settings/catalogue_settings.h"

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

struct JetFolder {
    std::wstring dataPath;
    std::wstring dbq; // what follows "DBQ=" up to the user
};

void PrintTo(const JetFolder& c, std::ostream* os) {
    *os << testing::PrintToString(c.dataPath);
}

class JetConnectionStringTest : public testing::TestWithParam<JetFolder> {};

// The folder as the settings give it, through the connection text, into the string the Jet
// driver documents: braces only where a value could end its attribute early.
TEST_P(JetConnectionStringTest, NamesTheFolderAsTheDriverReadsIt) {
    const std::wstring file(
        ParseConnectionText(BuildConnectionText(L"clave", GetParam().dataPath)).dataSource);
    EXPECT_EQ(std::wstring_view(BuildOdbcConnectionString(JetDriver, file, L"Admin", L"clave")),
              L"Driver={Microsoft Access Driver (*.mdb)};DBQ=" + GetParam().dbq +
                  L";UID=Admin;PWD=clave");
}

INSTANTIATE_TEST_SUITE_P(
    WindowsFolders, JetConnectionStringTest,
    testing::Values(JetFolder{L"C:\\Datos", L"C:\\Datos\\varno.mdb"},
                    JetFolder{L"C:\\Mis datos\\Biblioteca del centro",
                              L"C:\\Mis datos\\Biblioteca del centro\\varno.mdb"},
                    JetFolder{L"   ", L"{   \\varno.mdb}"},
                    JetFolder{L"C:\\a;b", L"{C:\\a;b\\varno.mdb}"},
                    JetFolder{L"C:\\a{b", L"{C:\\a{b\\varno.mdb}"},
                    JetFolder{L"C:\\a}b", L"{C:\\a}}b\\varno.mdb}"},
                    JetFolder{L"C:\\{a}", L"{C:\\{a}}\\varno.mdb}"},
                    JetFolder{L"C:\\a=b", L"{C:\\a=b\\varno.mdb}"},
                    JetFolder{L"C:\\Datos\\", L"C:\\Datos\\\\varno.mdb"},
                    JetFolder{L"C:\\Cat\u00E1logo \u00D1and\u00FA \u20AC \u0152uvre",
                              L"C:\\Cat\u00E1logo \u00D1and\u00FA \u20AC \u0152uvre\\varno.mdb"}));

TEST(OdbcConnectionStringTest, JetPasswordIsBracedWhenItCouldEndTheAttribute) {
    EXPECT_EQ(BuildOdbcConnectionString(JetDriver, L"C:\\Datos\\varno.mdb", L"Admin",
                                        L"x};DBQ=C:\\otro.mdb"),
              L"Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\Datos\\varno.mdb;UID=Admin;"
              L"PWD={x}};DBQ=C:\\otro.mdb}");
    EXPECT_EQ(BraceOdbcValue(L" x"), L"{ x}");
    EXPECT_EQ(BraceOdbcValue(L""), L"");
}

TEST(OdbcConnectionStringTest, ReadOnlyIsAskedOfEachDriverInItsOwnWords) {
    EXPECT_EQ(BuildOdbcConnectionString(JetDriver, L"C:\\Datos\\varno.mdb", L"Admin", L"clave",
                                        CatalogueAccess::ReadOnly),
              L"Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\Datos\\varno.mdb;UID=Admin;"
              L"PWD=clave;ReadOnly=1");
    EXPECT_EQ(BuildOdbcConnectionString(L"SQLite3", L"/srv/a?b/varno.mdb", L"Admin", L"",
                                        CatalogueAccess::ReadOnly),
              L"Driver={SQLite3};Database=file:/srv/a%3Fb/varno.mdb?mode=ro;NoCreat=1;StepAPI=1");
    EXPECT_EQ(BuildOdbcConnectionString(L"SQLite3", L"/srv/varno.mdb", L"Admin", L"",
                                        CatalogueAccess::ReadOnlyFileAlone),
              L"Driver={SQLite3};Database=file:/srv/varno.mdb?mode=ro&immutable=1;NoCreat=1;"
              L"StepAPI=1");
    EXPECT_EQ(BuildOdbcConnectionString(JetDriver, L"C:\\varno.mdb", L"Admin", L"",
                                        CatalogueAccess::ReadOnlyFileAlone),
              L"Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\varno.mdb;UID=Admin;PWD=;"
              L"ReadOnly=1");
}

TEST(OdbcConnectionStringTest, SqliteDriverGetsAnAsciiFileNameThatIsNeverCreated) {
    EXPECT_EQ(BuildOdbcConnectionString(L"SQLite3", L"/srv/biblio teca/cat\u00E1logo;{x}/varno.mdb",
                                        L"Admin", L"secreta"),
              L"Driver={SQLite3};Database=file:/srv/biblio%20teca/cat%C3%A1logo%3B%7Bx%7D/"
              L"varno.mdb;NoCreat=1;StepAPI=1");
}

TEST(OdbcConnectionStringTest, SqliteFileNameEncodesWholeCharacters) {
    // U+1D11E, a surrogate pair in UTF-16, and a lone surrogate that cannot be encoded.
    std::wstring path = L"/a/";
    if constexpr (sizeof(wchar_t) == 2) {
        path += L"\xD834\xDD1E";
    } else {
        path += static_cast<wchar_t>(0x1D11E);
    }
    EXPECT_EQ(SqliteFileName(path), L"file:/a/%F0%9D%84%9E");
    EXPECT_EQ(SqliteFileName(std::wstring(L"/") + static_cast<wchar_t>(0xD800)),
              L"file:/%EF%BF%BD");
    EXPECT_EQ(SqliteFileName(L"/a?b#c%d"), L"file:/a%3Fb%23c%25d");
}

TEST(OdbcConnectionStringTest, DriverNameIsAlwaysBraced) {
    EXPECT_TRUE(BuildOdbcConnectionString(L"Mi}Driver", L"f", L"u", L"p")
                    .starts_with(L"Driver={Mi}}Driver};"));
    EXPECT_TRUE(IsSqliteDriver(L"SQLite3 ODBC Driver"));
    EXPECT_FALSE(IsSqliteDriver(JetDriver));
}

} // namespace
