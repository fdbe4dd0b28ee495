// A separate plain ODBC reader of a catalogue file for the tests: every row of every table,
// the rows of one query, the diagnostic of a statement that fails.
#include "tests/support/catalogue_dump.h"

#include "catalogue/host_path.h"
#include "catalogue/odbc.h"
#include "catalogue/odbc_connection_string.h"
#include "tests/support/catalogue_files.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A column's text read whole, piece by piece.
std::wstring Whole(const OdbcHandle& statement, SQLUSMALLINT column) {
    std::wstring value;
    std::vector<wchar_t> piece(65536);
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN result =
            SQLGetData(statement.get(), column, SQL_C_WCHAR, piece.data(),
                       static_cast<SQLLEN>(piece.size() * sizeof(wchar_t)), &length);
        if (result == SQL_NO_DATA) {
            return value;
        }
        CheckOdbc(result, statement);
        if (length == SQL_NULL_DATA) {
            return L"<NULL>";
        }
        const bool cut = length == SQL_NO_TOTAL ||
                         static_cast<std::size_t>(length) >= piece.size() * sizeof(wchar_t);
        value.append(piece.data(), cut ? piece.size() - 1 : length / sizeof(wchar_t));
        if (!cut) {
            return value;
        }
    }
}

class Separate {
public:
    // lockWaitMs: the driver's wait for a lock, in place of the wizard's.
    explicit Separate(const std::wstring& folder, int lockWaitMs = sqliteLockWaitMs)
        : env_(SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
        SQLSetEnvAttr(env_.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                      0);
        dbc_ = std::make_unique<OdbcHandle>(SQL_HANDLE_DBC, env_.get());
        SecretText text =
            BuildOdbcConnectionString(TestDriver, HostPath(folder + L"\\varno.mdb"), L"", L"");
        const std::wstring wizardWait = L"Timeout=" + std::to_wstring(sqliteLockWaitMs);
        text.replace(text.find(wizardWait), wizardWait.size(),
                     L"Timeout=" + std::to_wstring(lockWaitMs));
        CheckOdbc(SQLDriverConnectW(dbc_->get(), nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
                                    SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
                  *dbc_);
    }
    ~Separate() { SQLDisconnect(dbc_->get()); }

    // Rows of a query, every column as text.
    std::vector<std::vector<std::wstring>> Query(const std::wstring& sql,
                                                 std::vector<std::wstring>* columns = nullptr) {
        OdbcHandle statement(SQL_HANDLE_STMT, dbc_->get());
        CheckOdbc(SQLExecDirectW(statement.get(), Sql(sql), SQL_NTS), statement);
        SQLSMALLINT count = 0;
        SQLNumResultCols(statement.get(), &count);
        for (SQLSMALLINT c = 1; columns != nullptr && c <= count; ++c) {
            SQLWCHAR name[256];
            SQLSMALLINT length = 0;
            SQLDescribeColW(statement.get(), c, name, 256, &length, nullptr, nullptr, nullptr,
                            nullptr);
            columns->emplace_back(reinterpret_cast<wchar_t*>(name), length);
        }
        std::vector<std::vector<std::wstring>> rows;
        while (SQL_SUCCEEDED(SQLFetch(statement.get()))) {
            std::vector<std::wstring>& row = rows.emplace_back();
            for (SQLSMALLINT c = 1; c <= count; ++c) {
                row.push_back(Whole(statement, c));
            }
        }
        return rows;
    }

    // The first diagnostic of a statement that fails, read into a buffer far longer than any
    // message; "" when the statement succeeds.
    std::wstring Failure(const std::wstring& sql) {
        OdbcHandle statement(SQL_HANDLE_STMT, dbc_->get());
        if (SQL_SUCCEEDED(SQLExecDirectW(statement.get(), Sql(sql), SQL_NTS))) {
            return L"";
        }
        SQLWCHAR state[6];
        SQLINTEGER native = 0;
        std::vector<SQLWCHAR> text(16384);
        SQLSMALLINT length = 0;
        SQLGetDiagRecW(SQL_HANDLE_STMT, statement.get(), 1, state, &native, text.data(),
                       static_cast<SQLSMALLINT>(text.size()), &length);
        return reinterpret_cast<wchar_t*>(text.data());
    }

private:
    OdbcHandle env_;
    std::unique_ptr<OdbcHandle> dbc_;
};

} // namespace

CatalogueDump DumpCatalogue(const std::wstring& folder) {
    Separate connection(folder);
    CatalogueDump dump;
    for (const auto& table :
         connection.Query(L"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        TableDump& tableDump = dump[table[0]];
        tableDump.rows = connection.Query(L"SELECT * FROM \"" + table[0] + L"\" ORDER BY rowid",
                                          &tableDump.columns);
    }
    return dump;
}

int CountRows(const std::wstring& folder, const std::wstring& table, const std::wstring& column,
              const std::wstring& value) {
    const TableDump dump = DumpCatalogue(folder).at(table);
    const std::size_t index = std::ranges::find(dump.columns, column) - dump.columns.begin();
    return static_cast<int>(std::ranges::count_if(
        dump.rows, [&](const std::vector<std::wstring>& row) { return row.at(index) == value; }));
}

void ExecuteOnCatalogue(const std::wstring& folder, const std::wstring& statement) {
    Separate connection(folder);
    connection.Query(statement);
}

std::vector<std::vector<std::wstring>> QueryCatalogue(const std::wstring& folder,
                                                      const std::wstring& query) {
    return Separate(folder).Query(query);
}

std::wstring FailureOnCatalogue(const std::wstring& folder, const std::wstring& statement) {
    return Separate(folder).Failure(statement);
}

void ExecuteOnCatalogueAtOnce(const std::wstring& folder, const std::wstring& statement) {
    // The driver's wait for a lock cut to one millisecond.
    Separate connection(folder, 1);
    connection.Query(statement);
}
