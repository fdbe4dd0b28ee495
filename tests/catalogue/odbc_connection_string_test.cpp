// The ODBC connection string each driver gets: values braced where they could end their
// attribute, read-only in each driver's own words, and the SQLite driver's percent-encoded file
// name.
#include "catalogue/odbc_connection_string.h"

#include "catalogue/connection_text.h"
#include "settings/catalogue_settings.h"

#include <gtest/gtest.h>

namespace {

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
              L"Driver={SQLite3};Database=file:/srv/a%3Fb/varno.mdb?mode=ro;NoCreat=1;StepAPI=1;"
              L"Timeout=5000");
    EXPECT_EQ(BuildOdbcConnectionString(L"SQLite3", L"/srv/varno.mdb", L"Admin", L"",
                                        CatalogueAccess::ReadOnlyFileAlone),
              L"Driver={SQLite3};Database=file:/srv/varno.mdb?mode=ro&immutable=1;NoCreat=1;"
              L"StepAPI=1;Timeout=5000");
    EXPECT_EQ(BuildOdbcConnectionString(JetDriver, L"C:\\varno.mdb", L"Admin", L"",
                                        CatalogueAccess::ReadOnlyFileAlone),
              L"Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\varno.mdb;UID=Admin;PWD=;"
              L"ReadOnly=1");
}

TEST(OdbcConnectionStringTest, SqliteDriverGetsAnAsciiFileNameThatIsNeverCreated) {
    EXPECT_EQ(BuildOdbcConnectionString(L"SQLite3", L"/srv/biblio teca/cat\u00E1logo;{x}/varno.mdb",
                                        L"Admin", L"secreta"),
              L"Driver={SQLite3};Database=file:/srv/biblio%20teca/cat%C3%A1logo%3B%7Bx%7D/"
              L"varno.mdb;NoCreat=1;StepAPI=1;Timeout=5000");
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
