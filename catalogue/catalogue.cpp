// The connection cnVarno (opened on demand, the password read at each open) and the
// catalogue's listing and changing statements over it.
#include "catalogue/catalogue.h"

#include "base/text.h"
#include "base/texts.h"
#include "catalogue/code_page.h"
#include "catalogue/connection_text.h"
#include "catalogue/database_error.h"
#include "catalogue/fetch_rows.h"
#include "catalogue/files.h"
#include "catalogue/host_path.h"
#include "catalogue/odbc_connection_string.h"

#include <algorithm>

namespace {

// A SQLite file in write-ahead-log mode (its header's read and write versions are 2) beside which
// there is neither log nor index: no connection has it open and no change waits in a log.
bool IdleWalFile(const std::wstring& file) {
    if (FileExists(file + L"-wal") || FileExists(file + L"-shm")) {
        return false;
    }
    const FileHandle handle(CreateFileW(file.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        return false;
    }
    unsigned char header[20] = {};
    DWORD read = 0;
    const bool whole =
        ReadFile(handle.get(), header, sizeof header, &read, nullptr) && read == sizeof header;
    return whole &&
           std::string_view(reinterpret_cast<const char*>(header), 16) ==
               std::string_view("SQLite format 3\0", 16) &&
           header[18] == 2 && header[19] == 2;
}

// A reader of such a file would make the log and the index beside it and, being a reader, could not
// remove them as it closes: it reads the file alone instead, and leaves nothing.
CatalogueAccess SqliteAccess(const std::wstring& file, CatalogueAccess access) {
    return access == CatalogueAccess::ReadOnly && IdleWalFile(file)
               ? CatalogueAccess::ReadOnlyFileAlone
               : access;
}

// SQLite's "database is locked" (SQLITE_BUSY, 5, or one of its extended codes): another connection
// held a lock for longer than the driver waits.
bool SqliteBusy(const EOleException& e) {
    constexpr std::int32_t sqliteBusy = 5;
    return (e.ErrorCode() & 0xFF) == sqliteBusy;
}

// Sends the statement with its parameters bound, as texts; the lengths live as long as the call.
SQLRETURN Execute(const OdbcHandle& query, std::wstring_view statement,
                  const StatementParameters& parameters) {
    std::vector<SQLLEN> lengths(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::optional<std::wstring>& value = parameters[i];
        lengths[i] = value ? static_cast<SQLLEN>(value->size() * sizeof(wchar_t)) : SQL_NULL_DATA;
        const SQLULEN size = value ? std::max<SQLULEN>(value->size(), 1) : 1;
        CheckOdbc(SQLBindParameter(query.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                   SQL_C_WCHAR, SQL_WVARCHAR, size, 0,
                                   value ? const_cast<wchar_t*>(value->data()) : nullptr,
                                   lengths[i], &lengths[i]),
                  query);
    }
    return SQLExecDirectW(query.get(), Sql(statement), static_cast<SQLINTEGER>(statement.size()));
}

} // namespace

Connection::~Connection() {
    Close();
}

void Connection::SetConnection(std::wstring dataPath, PasswordSource password, std::wstring driver,
                               CatalogueAccess access) {
    if (Connected()) {
        throw EDatabaseError("cnVarno", Utf8FromWide(LoadText(IDS_CONNECTION_OPEN)));
    }
    dataPath_ = std::move(dataPath);
    password_ = std::move(password);
    driver_ = std::move(driver);
    access_ = access;
}

const OdbcHandle& Connection::Environment() {
    if (!env_) {
        auto env = std::make_unique<OdbcHandle>(SQL_HANDLE_ENV, nullptr);
        CheckOdbc(SQLSetEnvAttr(env->get(), SQL_ATTR_ODBC_VERSION,
                                reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                  *env);
        env_ = std::move(env);
    }
    return *env_;
}

void Connection::Open() {
    if (Connected()) {
        return;
    }
    // The connection text is the wizard's own description of the catalogue, the text a Jet
    // provider takes on Windows; this provider reads it back as such a provider would, so that
    // the driver gets exactly the file, user and password the text names, whatever characters a
    // password or a folder holds. The text, built with the password read now, is gone at the end
    // of this statement; every copy of the password is zeroed as it goes.
    const ConnectionAttributes attributes =
        ParseConnectionText(BuildConnectionText(password_ ? password_() : SecretText(), dataPath_));
    std::wstring file = attributes.dataSource;
    CatalogueAccess access = access_;
    if (IsSqliteDriver(driver_)) {
        // A host driver opens host paths; the string it gets stays plain ASCII.
        if (!FileExists(file)) {
            throw EDatabaseError("cnVarno",
                                 Utf8FromWide(LoadText(IDS_CATALOGUE_FILE_MISSING, {file})));
        }
        access = SqliteAccess(file, access);
        file = HostPath(file);
    } else {
        CheckPathFitsCodePage(file, driver_);
    }
    SecretText odbcText =
        BuildOdbcConnectionString(driver_, file, attributes.user, attributes.password, access);
    auto dbc = std::make_unique<OdbcHandle>(SQL_HANDLE_DBC, Environment().get());
    SQLWCHAR completed[1024];
    SQLSMALLINT completedLength = 0;
    const SQLRETURN result = SQLDriverConnectW(
        dbc->get(), nullptr, Sql(odbcText), static_cast<SQLSMALLINT>(odbcText.size()), completed,
        static_cast<SQLSMALLINT>(std::size(completed)), &completedLength, SQL_DRIVER_NOPROMPT);
    SecureZeroMemory(completed, sizeof completed);
    CheckOdbc(result, *dbc);
    dbc_ = std::move(dbc);
}

void Connection::Close() {
    if (dbc_) {
        SQLDisconnect(dbc_->get());
        dbc_.reset();
    }
}

std::wstring Connection::File() const {
    return ParseConnectionText(BuildConnectionText(L"", dataPath_)).dataSource;
}

const OdbcHandle& Connection::Handle() {
    Open();
    return *dbc_;
}

void Catalogue::Open(std::wstring dataPath, PasswordSource password, std::wstring driver,
                     CatalogueAccess access) {
    cnVarno.Close();
    cnVarno.SetConnection(std::move(dataPath), std::move(password), std::move(driver), access);
    cnVarno.Open();
}

void Catalogue::RunListing(std::wstring_view statement, const RowsListed& listed) {
    listing_.Clear();
    try {
        FetchRows(cnVarno.Handle(), statement, listing_, DriverCalls(), listed);
    } catch (...) {
        // The grid shows nothing of a listing that failed, so nothing of it can be gathered.
        listing_.Clear();
        throw;
    }
    listing_.Seal();
}

ListedRow Catalogue::ReadListedRow() const {
    const int row = listing_.CurrentRow();
    return {std::wstring(listing_.Text(row, Column::Key)),
            std::wstring(listing_.Text(row, Column::Value))};
}

void Catalogue::CountUses(const AuxTableDescriptor& table, const DataSet& values,
                          const std::vector<int>& rows, UseCounts& uses) {
    // Keys enough for a screen and its neighbours in one read, few enough for any driver's
    // statement length.
    constexpr std::size_t batch = 500;
    const auto keys = uses.Uncounted(values, rows);
    for (std::size_t from = 0; from < keys.size(); from += batch) {
        const std::vector<std::pair<int, std::int64_t>> part(
            keys.begin() + static_cast<std::ptrdiff_t>(from),
            keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), from + batch)));
        const std::wstring list = KeyNumberList(part);
        std::vector<Listing> grouped(table.LinkUpdates.size());
        try {
            for (std::size_t i = 0; i < grouped.size(); ++i) {
                const LinkUpdate& link = table.LinkUpdates[i];
                FetchRows(cnVarno.Handle(),
                          std::wstring(link.CountStatement) + std::wstring(link.WhereClause) +
                              list + std::wstring(link.CountGrouping),
                          grouped[i]);
            }
        } catch (const Exception&) {
            // Shown as uses unknown; the listing and the merge go on without them.
            uses.Fail(part);
            continue;
        }
        uses.Add(part, grouped);
    }
}

std::vector<ResultRow> Catalogue::Query(std::wstring_view statement,
                                        const StatementParameters& parameters) {
    OdbcHandle query(SQL_HANDLE_STMT, cnVarno.Handle().get());
    CheckOdbc(Execute(query, statement, parameters), query);
    return ReadResult(query);
}

void Catalogue::RunStatement(std::wstring_view statement, const StatementParameters& parameters) {
    if (statementWatcher_) {
        statementWatcher_(statement);
    }
    OdbcHandle query(SQL_HANDLE_STMT, cnVarno.Handle().get());
    try {
        CheckOdbc(Execute(query, statement, parameters), query);
    } catch (const EOleException& e) {
        // The engine's own words would not tell a librarian what to do; the Jet driver's lock
        // errors are left as they are.
        if (IsSqliteDriver(cnVarno.Driver()) && SqliteBusy(e)) {
            throw EOleException(Utf8FromWide(LoadText(IDS_CATALOGUE_LOCKED)), e.ErrorCode(),
                                e.Source());
        }
        throw;
    }
}

const TableShape& TableShapes::Of(std::wstring_view table) {
    if (const auto known = read_.find(table); known != read_.end()) {
        return known->second;
    }
    return read_.emplace(std::wstring(table), catalogue_.ShapeOf(table)).first->second;
}
