// The catalogue connection on real catalogue files through the SQLite driver: listings, long
// values, drivers that grant less, engine errors, bad files and folders, the open retried; and the
// files written beside the catalogue, the copy and the journal.
#include "catalogue/catalogue.h"
#include "settings/catalogue_settings.h"

#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue_copy.h"
#include "catalogue/connection_text.h"
#include "catalogue/database_error.h"
#include "catalogue/fetch_rows.h"
#include "catalogue/journal_file.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t password[] = L"Cl4ve;Secreta";

// A password source that always gives the same password.
PasswordSource Password(std::wstring_view text) {
    return [text] { return SecretText(text); };
}

void OpenCatalogue(Catalogue& catalogue, const std::wstring& folder) {
    catalogue.Open(folder, Password(password), TestDriver);
}

// A copy of the template opened, its authors listed.
void ListAuthors(Catalogue& catalogue, const std::wstring& templateName) {
    OpenCatalogue(catalogue, FolderWithCatalogue(templateName));
    catalogue.RunListing(AuxTable(TableIndex::Autores).ListStatement);
}

TEST(CatalogueTest, ListsKeysAndValuesInTheStatementsOrder) {
    Catalogue catalogue;
    ListAuthors(catalogue, L"base.mdb");
    const Listing& rows = catalogue.ListedRows();
    ASSERT_EQ(rows.RowCount(), 8);
    EXPECT_EQ(rows.CurrentRow(), 0);
    // SQLite orders NULL first and compares bytes: "Č" and "Ł" come after "Z".
    const std::wstring keys[] = {L"40", L"12", L"7", L"100", L"9", L"101", L"3", L"5"};
    for (int row = 0; row < rows.RowCount(); ++row) {
        EXPECT_EQ(rows.Text(row, 0), keys[row]) << "row " << row;
    }
    EXPECT_EQ(rows.Text(0, 1), L"");
    EXPECT_EQ(rows.Text(2, 1), L"Garc\u00EDa M\u00E1rquez, Gabriel");
    EXPECT_EQ(rows.Text(6, 1), L"\u010Capek, Karel");
    EXPECT_EQ(rows.Text(7, 1), L"\u0141ukasiewicz, Jan");
}

TEST(CatalogueTest, ListsValuesLongerThanTheFetchBuffersWhole) {
    Catalogue catalogue;
    ListAuthors(catalogue, L"base.mdb");
    std::wstring longValue = L"Largo ";
    for (int i = 0; i < 150; ++i) {
        longValue += L"\u00F1\u00E1";
    }
    EXPECT_EQ(catalogue.ListedRows().Text(3, 1), longValue);
    EXPECT_EQ(catalogue.ListedRows().Text(5, 1).size(), 10004u);
}

// One value of a million characters among 3,000 ordinary ones.
std::wstring MillionCharacterValue() {
    std::wstring value = L"Muy largo ";
    for (int i = 0; i < 499995; ++i) {
        value += L"\u00F1\u00E1";
    }
    return value;
}

TEST(CatalogueTest, ListsAValueOfAMillionCharactersWhole) {
    Catalogue catalogue;
    ListAuthors(catalogue, L"long-value.mdb");
    const Listing& rows = catalogue.ListedRows();
    ASSERT_EQ(rows.RowCount(), 3009);
    EXPECT_EQ(rows.Text(3000, 1), L"Autor 3000");
    EXPECT_EQ(rows.Text(3003, 1).size(), 306u);
    EXPECT_EQ(rows.Text(3004, 0), L"999999");
    EXPECT_EQ(rows.Text(3004, 1), MillionCharacterValue());
    EXPECT_EQ(rows.Text(3005, 1), L"Zweig, Stefan");
    EXPECT_EQ(rows.LongestValue(), 1000000u);
}

// Query reads what the listing reads, every row and every text whole, however long; a NULL
// stays apart from an empty text.
struct QueryCase {
    const char* name;
    const wchar_t* catalogue;
    const wchar_t* statement;
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class QueryTest : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryTest, ReadsEveryRowAndTextAsTheListingDoes) {
    Catalogue catalogue;
    OpenCatalogue(catalogue, FolderWithCatalogue(GetParam().catalogue));
    const std::vector<ResultRow> rows = catalogue.Query(GetParam().statement);
    catalogue.RunListing(GetParam().statement);
    const Listing& listed = catalogue.ListedRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(listed.RowCount()));
    for (int row = 0; row < listed.RowCount(); ++row) {
        ASSERT_EQ(rows[row].size(), 2u);
        EXPECT_EQ(rows[row][0], listed.Text(row, 0)) << "row " << row;
        EXPECT_EQ(rows[row][1].value_or(L""), listed.Text(row, 1)) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryTest,
    testing::Values(
        // Thousands of rows of short texts.
        QueryCase{"many rows", L"long-value.mdb",
                  L"SELECT IdAutor, a FROM Autores WHERE length(a) < 256 "
                  L"ORDER BY IdAutor"},
        // Texts of 306 and 10,004 characters, and one of a million, among thousands of rows.
        QueryCase{"long texts", L"long-value.mdb",
                  L"SELECT IdAutor, a FROM Autores ORDER BY IdAutor"},
        // Texts about the width of one read from the driver.
        QueryCase{"a read's width", L"base.mdb",
                  L"SELECT 1, substr(a, 1, 255) FROM Autores WHERE IdAutor = 101 "
                  L"UNION ALL SELECT 2, substr(a, 1, 256) FROM Autores "
                  L"WHERE IdAutor = 101"}));

TEST(CatalogueTest, QueryKeepsNullApartFromAnEmptyText) {
    Catalogue catalogue;
    OpenCatalogue(catalogue, FolderWithCatalogue(L"base.mdb"));
    // Author 101's name is read in many pieces.
    for (const wchar_t* statement : {L"SELECT '', NULL, a FROM Autores WHERE IdAutor = 40",
                                     L"SELECT '', NULL, a FROM Autores WHERE IdAutor = 101"}) {
        const std::vector<ResultRow> rows = catalogue.Query(statement);
        ASSERT_EQ(rows.size(), 1u) << statement;
        EXPECT_EQ(rows[0][0], std::optional<std::wstring>(L"")) << statement;
        EXPECT_EQ(rows[0][1], std::nullopt) << statement;
        EXPECT_EQ(rows[0][2].has_value(), std::wstring_view(statement).ends_with(L"101"));
    }
}

// A listing whose engine fails at a later row leaves nothing behind, and its grid is told so.
TEST(CatalogueTest, ListingThatFailsPartWayHoldsNothing) {
    const std::wstring folder = FolderWithCatalogue(L"late-error.mdb");
    const std::wstring_view authors = AuxTable(TableIndex::Autores).ListStatement;
    Connection connection;
    connection.SetConnection(folder, Password(password), TestDriver);
    Listing partial;
    EXPECT_THROW(FetchRows(connection.Handle(), authors, partial), EOleException);
    ASSERT_GE(partial.RowCount(), 1024); // the failure came after a whole block

    Catalogue catalogue;
    OpenCatalogue(catalogue, folder);
    catalogue.RunListing(AuxTable(TableIndex::Descriptores).ListStatement);
    int rowsTold = -1;
    catalogue.ListedRows().SetObserver([&] { rowsTold = catalogue.ListedRows().RowCount(); });
    EXPECT_EQ(ErrorOf([&] { catalogue.RunListing(authors); }), "[SQLite]integer overflow (1)");
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 0);
    EXPECT_EQ(catalogue.ListedRows().CurrentRow(), -1);
    EXPECT_EQ(rowsTold, 0);
    EXPECT_EQ(catalogue.ReadListedRow().key, L"");
}

// Drivers that grant less than the SQLite driver, each standing in for it in one ODBC call of the
// listing: the Jet driver's own answers cannot be seen here.
SQLRETURN SQL_API RefuseRowset(SQLHSTMT query, SQLINTEGER attribute, SQLPOINTER value,
                               SQLINTEGER length) {
    // No block cursors (HYC00), as an ODBC 2 driver may answer.
    return attribute == SQL_ATTR_ROW_ARRAY_SIZE ? SQL_ERROR
                                                : SQLSetStmtAttrW(query, attribute, value, length);
}

// Odd, so that rowsets never line up with anything.
constexpr SQLULEN changedRowset = 37;

SQLRETURN SQL_API GrantAnotherRowset(SQLHSTMT query, SQLINTEGER attribute, SQLPOINTER value,
                                     SQLINTEGER length) {
    if (attribute != SQL_ATTR_ROW_ARRAY_SIZE) {
        return SQLSetStmtAttrW(query, attribute, value, length);
    }
    // Another size granted (01S02): the one the driver then holds.
    const SQLRETURN result =
        SQLSetStmtAttrW(query, attribute, reinterpret_cast<SQLPOINTER>(changedRowset), length);
    return SQL_SUCCEEDED(result) ? SQL_SUCCESS_WITH_INFO : result;
}

SQLRETURN SQL_API RefuseValueBind(SQLHSTMT query, SQLUSMALLINT column, SQLSMALLINT type,
                                  SQLPOINTER value, SQLLEN size, SQLLEN* length) {
    // The value column given only through SQLGetData.
    return column == 2 ? SQL_ERROR : SQLBindCol(query, column, type, value, size, length);
}

ListingCalls RowsetRefused() {
    ListingCalls calls = DriverCalls();
    calls.setStmtAttr = RefuseRowset;
    return calls;
}

ListingCalls AnotherRowset() {
    ListingCalls calls = DriverCalls();
    calls.setStmtAttr = GrantAnotherRowset;
    return calls;
}

ListingCalls ValueNotBound() {
    ListingCalls calls = DriverCalls();
    calls.bindCol = RefuseValueBind;
    return calls;
}

struct ForcedAnswer {
    const char* what;
    ListingCalls (*calls)();
    FetchShape ordinary; // how 3,000 ordinary values are read
};

void PrintTo(const ForcedAnswer& c, std::ostream* os) {
    *os << c.what;
}

class ForcedAnswerTest : public testing::TestWithParam<ForcedAnswer> {};

// The rows as a reader of its own reads them (plain SQLGetData, a connection of its own).
void ExpectSameRows(const Listing& listing, const std::vector<std::vector<std::wstring>>& read) {
    ASSERT_EQ(listing.RowCount(), static_cast<int>(read.size()));
    for (int row = 0; row < listing.RowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            const std::wstring& text = read[row][column];
            ASSERT_EQ(listing.Text(row, column), text == L"<NULL>" ? L"" : text)
                << "row " << row << ", column " << column;
        }
    }
}

// Whatever the driver grants of block cursors and bound columns, the listing holds the rows that
// an independent reader reads. The rows are told as they come, the last telling all of them, and
// a listing begun again (with a column read by SQLGetData) is told so by a telling of none.
TEST_P(ForcedAnswerTest, ListsTheSameRows) {
    const std::wstring folder = FolderWithCatalogue(L"long-value.mdb");
    const std::wstring_view statements[] = {
        L"SELECT IdAutor, a FROM Autores WHERE IdAutor BETWEEN 1001 AND 4000 ORDER BY a",
        AuxTable(TableIndex::Autores).ListStatement};
    Connection connection;
    connection.SetConnection(folder, Password(password), TestDriver);
    for (const std::wstring_view statement : statements) {
        Listing listing;
        std::vector<int> told;
        const FetchShape shape =
            FetchRows(connection.Handle(), statement, listing, GetParam().calls(),
                      [&](const Listing& rows) { told.push_back(rows.RowCount()); });
        ExpectSameRows(listing, QueryCatalogue(folder, std::wstring(statement)));
        // Values longer than a bound column are read with SQLGetData, one row a fetch.
        const FetchShape expected =
            statement == statements[0] ? GetParam().ordinary : FetchShape{1, 2};
        EXPECT_EQ(shape.rowsPerFetch, expected.rowsPerFetch);
        EXPECT_EQ(shape.firstUnboundColumn, expected.firstUnboundColumn);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), listing.RowCount());
        for (std::size_t i = 1; i < told.size(); ++i) {
            EXPECT_TRUE(told[i] == 0 || told[i] > told[i - 1]) << i << ": " << told[i];
        }
        // Every column bound from the start, or the listing begun again once.
        EXPECT_EQ(std::ranges::count(told, 0), expected.firstUnboundColumn == 3 ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForcedAnswerTest,
    testing::Values(ForcedAnswer{"the driver's own", [] { return DriverCalls(); }, {1024, 3}},
                    ForcedAnswer{"rowset size refused", RowsetRefused, {1, 3}},
                    ForcedAnswer{"another rowset size", AnotherRowset, {changedRowset, 3}},
                    ForcedAnswer{"value column not bound", ValueNotBound, {1, 2}}));

TEST(CatalogueTest, ReadListedRowGivesTheCurrentRow) {
    Catalogue catalogue;
    ListAuthors(catalogue, L"base.mdb");
    EXPECT_EQ(catalogue.ReadListedRow().key, L"40");
    EXPECT_EQ(catalogue.ReadListedRow().value, L"");
    catalogue.ListedRows().SetCurrentRow(6);
    EXPECT_EQ(catalogue.ReadListedRow().key, L"3");
    EXPECT_EQ(catalogue.ReadListedRow().value, L"\u010Capek, Karel");
}

TEST(CatalogueTest, EmptyTableListsNoRowAndReadsTwoEmptyTexts) {
    Catalogue catalogue;
    OpenCatalogue(catalogue, FolderWithCatalogue(L"base.mdb"));
    catalogue.RunStatement(L"DELETE FROM Procedencias WHERE IdProcedencia IN (1)");
    catalogue.RunListing(AuxTable(TableIndex::Procedencias).ListStatement);
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 0);
    EXPECT_EQ(catalogue.ListedRows().CurrentRow(), -1);
    EXPECT_EQ(catalogue.ReadListedRow().key, L"");
    EXPECT_EQ(catalogue.ReadListedRow().value, L"");
}

TEST(CatalogueTest, StatementIsInForceAtOnce) {
    const std::wstring folder = FolderWithCatalogue(L"base.mdb");
    Catalogue catalogue;
    OpenCatalogue(catalogue, folder);
    catalogue.RunStatement(L"UPDATE Fondos SET IdAutor = 7 WHERE IdAutor IN (12)");
    // Another connection, as another program would, sees the change without any commit.
    Catalogue other;
    OpenCatalogue(other, folder);
    other.RunListing(L"SELECT IdFondo, IdAutor FROM Fondos ORDER BY IdFondo");
    EXPECT_EQ(other.ListedRows().Text(1, 1), L"7");
}

TEST(CatalogueTest, ReadOnlyConnectionListsAndChangesNothing) {
    const std::wstring folder = FolderWithCatalogue(L"base.mdb");
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    Catalogue catalogue;
    catalogue.Open(folder, Password(password), TestDriver, CatalogueAccess::ReadOnly);
    catalogue.RunListing(AuxTable(TableIndex::Autores).ListStatement);
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 8);
    EXPECT_EQ(ErrorOf([&] { catalogue.RunStatement(L"DELETE FROM Autores WHERE IdAutor IN (7)"); }),
              "[SQLite]attempt to write a readonly database (8)");
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
}

TEST(CatalogueTest, TableMissingFailsThatListingOnly) {
    Catalogue catalogue;
    OpenCatalogue(catalogue, FolderWithCatalogue(L"no-procedencias.mdb"));
    catalogue.RunListing(AuxTable(TableIndex::Ubicaciones).ListStatement);
    EXPECT_EQ(
        ErrorOf([&] { catalogue.RunListing(AuxTable(TableIndex::Procedencias).ListStatement); }),
        "[SQLite]no such table: Procedencias (1)");
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 0);
    catalogue.RunListing(AuxTable(TableIndex::Descriptores).ListStatement);
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 2);
}

TEST(CatalogueTest, EngineErrorCarriesCodeAndSource) {
    Catalogue catalogue;
    OpenCatalogue(catalogue, FolderWithCatalogue(L"base.mdb"));
    try {
        catalogue.RunStatement(L"UPDATE NoExiste SET x = 1 WHERE x IN (2)");
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "[SQLite]no such table: NoExiste (1)");
        EXPECT_EQ(e.ErrorCode(), 1);
        EXPECT_EQ(e.Source(), "HY000");
    }
}

// Another connection holds a write lock for longer than the driver waits: the statement gives
// up, its failure in the program's own words with the engine's code and source, and nothing of it
// is in force.
TEST(CatalogueTest, LockOfAnotherConnectionIsSaidInTheProgramsWords) {
    const std::wstring folder = FolderWithCatalogue(L"base.mdb");
    Catalogue holder;
    OpenCatalogue(holder, folder);
    holder.RunStatement(L"BEGIN IMMEDIATE");
    Catalogue catalogue;
    OpenCatalogue(catalogue, folder);
    try {
        catalogue.RunStatement(L"UPDATE Fondos SET IdAutor = 7 WHERE IdAutor IN (12)");
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(WideFromUtf8(e.Message()), LoadText(IDS_CATALOGUE_LOCKED));
        EXPECT_EQ(e.ErrorCode(), 5);
        EXPECT_EQ(e.Source(), "HY000");
    }
    holder.Close(); // its transaction rolled back
    EXPECT_EQ(QueryCatalogue(folder, L"SELECT count(*) FROM Fondos WHERE IdAutor = 12"),
              QueryCatalogue(FolderWithCatalogue(L"base.mdb"),
                             L"SELECT count(*) FROM Fondos WHERE IdAutor = 12"));
}

// An engine message longer than the diagnostic buffer the driver manager's reference sizes
// (SQL_MAX_MESSAGE_LENGTH) arrives as whole as the driver manager holds it, read apart with a far
// larger buffer.
TEST(CatalogueTest, LongEngineMessageIsWhole) {
    const std::wstring folder = FolderWithCatalogue(L"base.mdb");
    const std::wstring statement =
        L"DELETE FROM " + std::wstring(SQL_MAX_MESSAGE_LENGTH + 200, L'T') + L" WHERE x IN (2)";
    const std::wstring whole = FailureOnCatalogue(folder, statement);
    ASSERT_GE(whole.size(), std::size_t{SQL_MAX_MESSAGE_LENGTH});
    Catalogue catalogue;
    OpenCatalogue(catalogue, folder);
    EXPECT_EQ(ErrorOf([&] { catalogue.RunStatement(statement); }), Utf8FromWide(whole));
}

struct BadCatalogue {
    const char* what;
    std::wstring templateName; // "" for no file at all
    std::wstring subfolder;    // a folder below the test's own, "" for the test's own
    std::string message;       // what the error says, "" for the engine's own text
};

void PrintTo(const BadCatalogue& c, std::ostream* os) {
    *os << c.what;
}

class BadCatalogueTest : public testing::TestWithParam<BadCatalogue> {};

// Each bad catalogue gives a clear error, at the latest on the first listing, and leaves the
// files as they were: nothing is created, nothing is written.
TEST_P(BadCatalogueTest, FailsClearlyAndChangesNothing) {
    const BadCatalogue& c = GetParam();
    const std::wstring folder =
        (c.templateName.empty() ? FreshFolder() : FolderWithCatalogue(c.templateName)) +
        c.subfolder;
    const std::wstring file = folder + L"\\varno.mdb";
    const std::string before = FileBytes(file);

    Catalogue catalogue;
    std::string error = ErrorOf([&] {
        catalogue.Open(folder, Password(password), TestDriver);
        catalogue.RunListing(AuxTable(TableIndex::Descriptores).ListStatement);
    });
    EXPECT_NE(error, "");
    if (!c.message.empty()) {
        EXPECT_EQ(error, c.message);
    }
    EXPECT_EQ(error.find("Secreta"), std::string::npos);
    EXPECT_EQ(FileExists(file), !c.templateName.empty() && c.subfolder.empty());
    EXPECT_EQ(FileBytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCatalogueTest,
                         testing::Values(BadCatalogue{"missing file", L"", L"", ""},
                                         BadCatalogue{"missing folder", L"", L"\\no-existe", ""},
                                         BadCatalogue{"random bytes", L"random.mdb", L"",
                                                      "[SQLite]file is not a database (26)"},
                                         BadCatalogue{
                                             "truncated", L"truncated.mdb", L"",
                                             "[SQLite]database disk image is malformed (11)"}));

TEST(CatalogueTest, MissingFileIsNamedAndNeverCreated) {
    const std::wstring folder = FreshFolder();
    Catalogue catalogue;
    const std::string error = ErrorOf([&] { catalogue.Open(folder, {}, TestDriver); });
    EXPECT_NE(error.find("No se encuentra el archivo"), std::string::npos) << error;
    EXPECT_NE(error.find("varno.mdb"), std::string::npos) << error;
    EXPECT_FALSE(catalogue.Connected());
    EXPECT_FALSE(FileExists(folder + L"\\varno.mdb"));
}

// After a failed open the connection keeps what it opens, and each listing or statement tries to
// open it again, asking for the password afresh; an open connection asks for nothing.
TEST(CatalogueTest, EachLaterListingTriesToOpenAgain) {
    const std::wstring folder = FreshFolder();
    Catalogue catalogue;
    int asked = 0;
    const PasswordSource source = [&] {
        ++asked;
        return SecretText(password);
    };
    EXPECT_THROW(catalogue.Open(folder, source, TestDriver), EDatabaseError);
    EXPECT_THROW(catalogue.RunListing(AuxTable(TableIndex::Descriptores).ListStatement),
                 EDatabaseError);
    EXPECT_THROW(catalogue.RunStatement(L"DELETE FROM Descriptores WHERE IdDescriptor IN (1)"),
                 EDatabaseError);
    EXPECT_EQ(asked, 3);

    // The cause goes away: the next listing opens the catalogue.
    const std::wstring ready = FolderWithCatalogue(L"base.mdb");
    ASSERT_TRUE(MoveFileW((ready + L"\\varno.mdb").c_str(), (folder + L"\\varno.mdb").c_str()));
    catalogue.RunListing(AuxTable(TableIndex::Descriptores).ListStatement);
    EXPECT_TRUE(catalogue.Connected());
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 2);
    catalogue.RunListing(AuxTable(TableIndex::Editoriales).ListStatement);
    EXPECT_EQ(asked, 4);
}

struct OddFolder {
    const char* what;
    std::wstring suffix; // appended to the test's folder to make DataPath
    std::wstring where;  // the folder, below the test's own, that holds varno.mdb
};

void PrintTo(const OddFolder& c, std::ostream* os) {
    *os << c.what;
}

class OddFolderTest : public testing::TestWithParam<OddFolder> {};

TEST_P(OddFolderTest, OpensTheCatalogueItNames) {
    const std::wstring base = FolderWithCatalogue(L"base.mdb");
    const std::wstring holder = base + GetParam().where;
    CreateDirectoryW(holder.c_str(), nullptr);
    if (!GetParam().where.empty()) {
        ASSERT_TRUE(MoveFileW((base + L"\\varno.mdb").c_str(), (holder + L"\\varno.mdb").c_str()));
    }
    Catalogue catalogue;
    catalogue.Open(base + GetParam().suffix, Password(L"x;Data Source=C:\\otro.mdb"), TestDriver);
    catalogue.RunListing(AuxTable(TableIndex::Editoriales).ListStatement);
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddFolderTest,
    testing::Values(OddFolder{"trailing backslash", L"\\", L""},
                    OddFolder{"semicolon and braces", L"\\a;b{c}=d", L"\\a;b{c}=d"},
                    OddFolder{"quotes", L"\\'x' 'y'", L"\\'x' 'y'"},
                    OddFolder{"accents and Polish letters", L"\\Cat\u00E1logo \u0141\u00F3d\u017A",
                              L"\\Cat\u00E1logo \u0141\u00F3d\u017A"}));

// The Jet driver gets its path in the ANSI code page (1252 here): a letter outside it is refused
// before the driver could open another path, and only such a letter is.
TEST(CatalogueTest, JetFolderWithALetterOutsideTheCodePageIsRefused) {
    Catalogue catalogue;
    EXPECT_EQ(
        ErrorOf([&] {
            catalogue.Open(L"C:\\Datos\\\u0141\u00F3d\u017A", {}, std::wstring(JetDriver));
        }),
        "cnVarno: El controlador \"Microsoft Access Driver (*.mdb)\" no puede abrir la carpeta "
        "\"C:\\Datos\\\u0141\u00F3d\u017A\": su nombre tiene letras que no existen en la "
        "p\u00E1gina de c\u00F3digos de este Windows (1252). Copie el cat\u00E1logo a una "
        "carpeta cuyo nombre no las tenga");
    // Letters of the code page go on to the driver, which this machine does not have.
    const std::string error = ErrorOf([&] {
        catalogue.Open(L"C:\\Cat\u00E1logo \u00D1and\u00FA \u20AC", {}, std::wstring(JetDriver));
    });
    EXPECT_NE(error, "");
    EXPECT_EQ(error.find("no puede abrir la carpeta"), std::string::npos) << error;
}

// An open connection keeps its settings; the refusal is in Spanish, as every message of ours.
TEST(CatalogueTest, AnOpenConnectionRefusesNewSettings) {
    const std::wstring folder = FolderWithCatalogue(L"base.mdb");
    Connection connection;
    connection.SetConnection(folder, Password(password), TestDriver);
    connection.Handle();
    EXPECT_EQ(ErrorOf([&] { connection.SetConnection(folder, {}, TestDriver); }),
              "cnVarno: No se puede cambiar la conexión mientras está abierta");
}

TEST(CatalogueTest, DataPathOfBlanksIsTriedAndFails) {
    Catalogue catalogue;
    const std::string error = ErrorOf([&] { catalogue.Open(L"   ", {}, TestDriver); });
    EXPECT_NE(error.find("No se encuentra el archivo \"   \\varno.mdb\""), std::string::npos)
        << error;
}

TEST(CatalogueTest, UnknownDriverIsTheDriverManagersError) {
    const std::wstring folder = FolderWithCatalogue(L"base.mdb");
    Catalogue catalogue;
    try {
        catalogue.Open(folder, Password(password), L"Controlador Inexistente");
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_NE(e.Message().find("Controlador Inexistente"), std::string::npos) << e.Message();
        EXPECT_EQ(e.Message().find("Secreta"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(catalogue.Connected());
}

// Another program's handle of a file beside which, or of which, the wizard writes. It is opened in
// this process: the system applies one set of sharing rules to every handle of a file, whichever
// process holds it.
struct OtherHandle {
    const char* what;
    DWORD access;
    DWORD sharing;
    bool refused;
};

void PrintTo(const OtherHandle& c, std::ostream* os) {
    *os << c.what;
}

FileHandle Held(const std::wstring& path, const OtherHandle& other) {
    return FileHandle(CreateFileW(path.c_str(), other.access, other.sharing, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

constexpr CopyTime copyTime = {2026, 12, 24, 10, 15, 3};

class CatalogueHolderTest : public testing::TestWithParam<OtherHandle> {};

// A program that may write the catalogue, as an engine holds the file it has open, makes the copy
// a refusal of a catalogue in use, with no copy left; one that only reads it does not.
TEST_P(CatalogueHolderTest, CopyIsRefusedWhileAnotherProgramMayWriteTheFile) {
    const std::wstring catalogue = FolderWithCatalogue(L"demo.mdb") + L"\\varno.mdb";
    const std::wstring copies = CopiesFolder(catalogue);
    const std::string before = FileBytes(catalogue);
    ASSERT_FALSE(before.empty());
    const FileHandle held = Held(catalogue, GetParam());
    ASSERT_TRUE(held.valid());
    try {
        EXPECT_EQ(FileBytes(CopyCatalogue(catalogue, copies, copyTime)), before);
        EXPECT_FALSE(GetParam().refused) << "the copy was made";
    } catch (const EFileBesideCatalogue& e) {
        EXPECT_TRUE(GetParam().refused) << "refused: " << e.SystemError();
        EXPECT_EQ(e.Why(), EFileBesideCatalogue::Reason::InUse);
        EXPECT_EQ(e.Path(), catalogue);
        EXPECT_FALSE(FileExists(copies + L"\\" + CopyName(copyTime)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogueHolderTest,
                         testing::Values(OtherHandle{"a writer that shares reading and writing",
                                                     GENERIC_READ | GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, true},
                                         OtherHandle{"a reader that shares reading", GENERIC_READ,
                                                     FILE_SHARE_READ, false},
                                         OtherHandle{"a reader that shares writing", GENERIC_READ,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, false}));

// A file under the copy's name is another's: it stays as it is, and the copy is refused with the
// system's "file exists", on which the wizard takes the next second's name.
TEST(CatalogueFileCopyTest, NameTakenIsRefusedAndTheFileThereIsLeftAlone) {
    const std::wstring catalogue = FolderWithCatalogue(L"demo.mdb") + L"\\varno.mdb";
    const std::wstring copies = CopiesFolder(catalogue);
    ASSERT_TRUE(EnsureFolder(copies));
    const std::wstring taken = copies + L"\\" + CopyName(copyTime);
    {
        const FileHandle other(CreateFileW(taken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(other.get(), "otro", 4, &written, nullptr));
    }
    try {
        CopyCatalogue(catalogue, copies, copyTime);
        ADD_FAILURE() << "copied over another file";
    } catch (const EFileBesideCatalogue& e) {
        EXPECT_EQ(e.Why(), EFileBesideCatalogue::Reason::CannotCopy);
        EXPECT_EQ(e.Path(), taken);
        EXPECT_EQ(e.SystemError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    }
    EXPECT_EQ(FileBytes(taken), "otro");
}

// An old copy that another program holds open cannot be removed: it stays, returned with the
// system's reason, and the others are pruned; once it is let go, it goes too. The run's copy, named
// older than all, is never among those removed.
TEST(CatalogueFileCopyTest, OldCopyHeldElsewhereStaysUntilItIsLetGo) {
    const std::wstring copies = CopiesFolder(FreshFolder() + L"\\varno.mdb");
    ASSERT_TRUE(EnsureFolder(copies));
    const auto make = [&](const CopyTime& time) {
        const std::wstring path = copies + L"\\" + CopyName(time);
        CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        return path;
    };
    const CopyTime runTime{2000, 1, 1, 0, 0, 0};
    const std::wstring runCopy = make(runTime);
    std::vector<std::wstring> paths;
    for (int second = 0; second < 6; ++second) {
        paths.push_back(make({2026, 12, 24, 10, 15, second}));
    }
    FileHandle held(CreateFileW(paths[0].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held.valid());
    const std::vector<StayedFile> stayed = KeepNewestCopies(copies, CopyName(runTime), 4);
    ASSERT_EQ(stayed.size(), 1u);
    EXPECT_EQ(stayed[0].path, paths[0]);
    EXPECT_EQ(stayed[0].systemError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(FileExists(paths[0]));
    EXPECT_FALSE(FileExists(paths[1]));
    held.Close();
    EXPECT_TRUE(KeepNewestCopies(copies, CopyName(runTime), 4).empty());
    EXPECT_FALSE(FileExists(paths[0]));
    for (std::size_t i = 2; i < paths.size(); ++i) {
        EXPECT_TRUE(FileExists(paths[i])) << Utf8FromWide(paths[i]);
    }
    EXPECT_TRUE(FileExists(runCopy));
}

// Another program holds the journal, which already has an entry, while the copy beside it can be
// made. A read-only file is not among the cases: Wine run as root, as the tests are, writes it all
// the same.
class JournalHolderTest : public testing::TestWithParam<OtherHandle> {};

// A journal that cannot be written is refused with its path and the system's reason, and is left
// as it was; once the other program lets it go, the entry is appended after the old one.
TEST_P(JournalHolderTest, CopyIsMadeAndTheJournalIsRefusedUnchangedOrAppended) {
    const std::wstring catalogue = FolderWithCatalogue(L"demo.mdb") + L"\\varno.mdb";
    const std::wstring copies = CopiesFolder(catalogue);
    const std::wstring journal = JournalPath(copies);
    AppendToJournal(journal, L"Primera\r\n");
    const std::string before = FileBytes(journal);
    ASSERT_EQ(before, "\xEF\xBB\xBFPrimera\r\n");
    FileHandle held = Held(journal, GetParam());
    ASSERT_TRUE(held.valid());

    const std::wstring copy = CopyCatalogue(catalogue, copies, copyTime);
    EXPECT_EQ(FileBytes(copy), FileBytes(catalogue));
    try {
        AppendToJournal(journal, L"Segunda \u00D1\r\n");
        EXPECT_FALSE(GetParam().refused) << "the journal was written";
    } catch (const EFileBesideCatalogue& e) {
        EXPECT_TRUE(GetParam().refused) << "refused: " << e.SystemError();
        EXPECT_EQ(e.Why(), EFileBesideCatalogue::Reason::JournalNotWritten);
        EXPECT_EQ(e.Path(), journal);
        EXPECT_NE(e.SystemError(), 0u);
        EXPECT_EQ(FileBytes(journal), before);
    }
    held.Close();
    if (GetParam().refused) {
        AppendToJournal(journal, L"Segunda \u00D1\r\n");
    }
    EXPECT_EQ(FileBytes(journal), before + "Segunda \xC3\x91\r\n");
}

// Writes nothing and says the disk is full: a write cut short.
BOOL WINAPI WritesNothing(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
    *written = 0;
    return TRUE;
}

// The journal held between entries, as a press's merges hold it: readable by another program but
// not writable; a failed entry leaves the file as it was and lets it go; the next entry opens it
// again and follows the first.
TEST(HeldJournalTest, EntriesFollowOneAnotherAndAFailureLetsTheFileGo) {
    const std::wstring journal =
        JournalPath(CopiesFolder(FolderWithCatalogue(L"demo.mdb") + L"\\varno.mdb"));
    HeldJournal held;
    held.Append(journal, L"Primera\r\n");
    EXPECT_TRUE(Held(journal, {"a reader", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, false})
                    .valid());
    EXPECT_FALSE(
        Held(journal, {"a writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, true})
            .valid());
    const FileCalls fullDisk{WritesNothing, FlushFileBuffers};
    try {
        held.Append(journal, L"Segunda\r\n", fullDisk);
        ADD_FAILURE() << "a write cut short was taken";
    } catch (const EFileBesideCatalogue& e) {
        EXPECT_EQ(e.Why(), EFileBesideCatalogue::Reason::JournalNotWritten);
        EXPECT_EQ(e.SystemError(), static_cast<DWORD>(ERROR_DISK_FULL));
    }
    EXPECT_EQ(FileBytes(journal), "\xEF\xBB\xBFPrimera\r\n");
    EXPECT_TRUE(Held(journal, {"a writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, true})
                    .valid());
    held.Append(journal, L"Segunda \u00D1\r\n");
    held.Append(journal, L"Tercera\r\n");
    EXPECT_EQ(FileBytes(journal), "\xEF\xBB\xBFPrimera\r\nSegunda \xC3\x91\r\nTercera\r\n");
}

// A journal whose last line a kill cut short: the next entry ends it first, its words kept, also
// when the cut line is longer than a block read back from the end (a value's text can be).
TEST(HeldJournalTest, ALineCutShortIsEndedBeforeTheNextEntry) {
    for (const std::string& cut : {std::string("Cortad"), std::string(10000, 'c')}) {
        const std::wstring journal =
            JournalPath(CopiesFolder(FolderWithCatalogue(L"demo.mdb") + L"\\varno.mdb"));
        AppendToJournal(journal, L"Primera\r\n" + WideFromUtf8(cut));
        AppendToJournal(journal, L"Segunda\r\n");
        EXPECT_EQ(FileBytes(journal), "\xEF\xBB\xBFPrimera\r\n" + cut + "\r\nSegunda\r\n")
            << cut.size() << " letters cut";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalHolderTest,
                         testing::Values(OtherHandle{"a reader that shares no writing",
                                                     GENERIC_READ, FILE_SHARE_READ, true},
                                         OtherHandle{"a writer that shares reading and writing",
                                                     GENERIC_READ | GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, true},
                                         OtherHandle{"a reader that shares writing", GENERIC_READ,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE, false}));

} // namespace
