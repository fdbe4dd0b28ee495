#include "tests/support/catalogue_dump.h"

#include "catalogue/host_path.h"
#include "catalogue/odbc.h"
#include "catalogue/odbc_connection_string.h"
#include "tests/support/catalogue_files.h"

#include <memory>

namespace {

class Separate {
public:
    // options: more attributes for the driver, appended to the connection string.
    explicit Separate(const std::wstring& folder, std::wstring_view options = {})
        : env_(SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
        SQLSetEnvAttr(env_.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                      0);
        dbc_ = std::make_unique<OdbcHandle>(SQL_HANDLE_DBC, env_.get());
        SecretText text =
            BuildOdbcConnectionString(TestDriver, HostPath(folder + L"\\varno.mdb"), L"", L"");
        text += options;
        CheckOdbc(SQLDriverConnectW(dbc_->get(), nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
                                    SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
                  *dbc_);
    }
    ~Separate() { SQLDisconnect(dbc_->get()); }

    // Rows of a query, every column as text.
    std::vector<std::vector<std::wstring>> Query(const std::wstring& sql,
                                                 std::vector<std::wstring>* columns = nullptr) {
        OdbcHandle statement(SQL_HANDLE_STMT, dbc_->get());
        CheckOdbc(SQLExecDirectW(statement.get(),
                                 reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql.c_str())),
                                 SQL_NTS),
                  statement);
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
                std::wstring value(20001, L'\0');
                SQLLEN length = 0;
                SQLGetData(statement.get(), c, SQL_C_WCHAR, value.data(),
                           value.size() * sizeof(wchar_t), &length);
                row.push_back(length == SQL_NULL_DATA ? L"<NULL>"
                                                      : value.substr(0, length / sizeof(wchar_t)));
            }
        }
        return rows;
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

void ExecuteOnCatalogue(const std::wstring& folder, const std::wstring& statement) {
    Separate connection(folder);
    connection.Query(statement);
}

void ExecuteOnCatalogueAtOnce(const std::wstring& folder, const std::wstring& statement) {
    // The driver's wait for a lock, 100 s unless told, cut to one millisecond.
    Separate connection(folder, L";Timeout=1");
    connection.Query(statement);
}
