#include "catalogue/catalogue_connection.h"

#include "base/text.h"
#include "catalogue/code_page.h"
#include "catalogue/connection_text.h"
#include "catalogue/database_error.h"
#include "catalogue/fetch_rows.h"
#include "catalogue/host_path.h"
#include "catalogue/odbc_connection_string.h"

namespace {

SQLWCHAR* Sql(std::wstring_view text) {
    return reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(text.data()));
}

} // namespace

Connection::~Connection() {
    Close();
}

void Connection::SetConnection(std::wstring dataPath, PasswordSource password, std::wstring driver,
                               CatalogueAccess access) {
    if (Connected()) {
        throw EDatabaseError("cnVarno", "Cannot perform this operation on an open connection");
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
    // The connection text with the password as its source gives it now; every copy of the
    // password is zeroed as it goes.
    const ConnectionAttributes attributes =
        ParseConnectionText(BuildConnectionText(password_ ? password_() : SecretText(), dataPath_));
    std::wstring file = attributes.dataSource;
    if (IsSqliteDriver(driver_)) {
        // A host driver opens host paths; the string it gets stays plain ASCII.
        if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
            throw EDatabaseError("cnVarno",
                                 "No se encuentra el archivo '" + Utf8FromWide(file) + "'");
        }
        file = HostPath(file);
    } else {
        CheckPathFitsCodePage(file, driver_);
    }
    SecretText odbcText =
        BuildOdbcConnectionString(driver_, file, attributes.user, attributes.password, access_);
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

void CatalogueConnection::Open(std::wstring dataPath, PasswordSource password, std::wstring driver,
                               CatalogueAccess access) {
    cnVarno.Close();
    cnVarno.SetConnection(std::move(dataPath), std::move(password), std::move(driver), access);
    cnVarno.Open();
}

void CatalogueConnection::RunListing(std::wstring_view statement) {
    listing_.Clear();
    try {
        FetchRows(cnVarno.Handle(), statement, listing_);
    } catch (...) {
        // The grid shows nothing of a listing that failed, so nothing of it can be gathered.
        listing_.Clear();
        throw;
    }
    listing_.Seal();
}

ListedRow CatalogueConnection::ReadListedRow() const {
    const int row = listing_.CurrentRow();
    return {std::wstring(listing_.Text(row, 0)), std::wstring(listing_.Text(row, 1))};
}

void CatalogueConnection::CountUses(const AuxTableDescriptor& table, const DataSet& values,
                                    UseCounts& uses) {
    uses.Start(values);
    try {
        for (const LinkUpdate& link : table.LinkUpdates) {
            Listing grouped;
            FetchRows(cnVarno.Handle(), link.CountStatement, grouped);
            uses.Add(values, grouped);
        }
    } catch (const Exception&) {
        // Shown as uses unknown; the listing and the merge go on without them.
        uses.Clear();
    }
}

void CatalogueConnection::RunStatement(std::wstring_view statement) {
    if (statementWatcher_) {
        statementWatcher_(statement);
    }
    OdbcHandle query(SQL_HANDLE_STMT, cnVarno.Handle().get());
    CheckOdbc(
        SQLExecDirectW(query.get(), Sql(statement), static_cast<SQLINTEGER>(statement.size())),
        query);
}
