#pragma once

#include "base/secret_text.h"
#include "catalogue/aux_tables.h"
#include "catalogue/fetch_rows.h"
#include "catalogue/listing.h"
#include "catalogue/odbc.h"
#include "catalogue/odbc_connection_string.h"
#include "catalogue/result_rows.h"
#include "catalogue/table_shape.h"
#include "catalogue/use_counts.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Gives the catalogue's password, afresh at each open; the connection zeroes it after use.
// An empty source gives an empty password.
using PasswordSource = std::function<SecretText()>;

// cnVarno: the connection to the catalogue file. Opened on demand by the queries while closed,
// so that after a failed start every listing or statement tries again. Each open builds the
// connection text from the data folder and the password read then, and keeps neither the text nor
// the password.
class Connection {
public:
    ~Connection();
    // Sets what each open uses, only while closed. Throws EDatabaseError while open.
    void SetConnection(std::wstring dataPath, PasswordSource password, std::wstring driver,
                       CatalogueAccess access = CatalogueAccess::ReadWrite);
    // Throws EDatabaseError when a host driver's file is missing or the Jet driver cannot take the
    // folder's name, EOleException with the driver manager's or the driver's message when the
    // driver refuses the open.
    void Open();
    void Close();
    bool Connected() const { return dbc_ != nullptr; }
    // The catalogue file that each open names: the data folder, a backslash, "varno.mdb".
    std::wstring File() const;
    const std::wstring& Driver() const { return driver_; }
    // The open connection's handle, opening it first when closed. Throws as Open does.
    const OdbcHandle& Handle();

private:
    // Set up by the first open, so that a failing driver manager fails an open, not the window.
    const OdbcHandle& Environment();

    std::unique_ptr<OdbcHandle> env_;
    std::unique_ptr<OdbcHandle> dbc_;
    std::wstring dataPath_;
    PasswordSource password_;
    std::wstring driver_;
    CatalogueAccess access_ = CatalogueAccess::ReadWrite;
};

// The key (first column) and the value (second column) of a listed row, both empty when there is
// no row, the value empty when it is NULL.
struct ListedRow {
    std::wstring key;
    std::wstring value;
};

// Values for the parameters ("?") of a statement, in order; NULL where one has none. A value goes
// to the engine as a parameter, never into the statement's text.
using StatementParameters = std::vector<std::optional<std::wstring>>;

// The catalogue: the connection cnVarno, the rows of the last listing (what the listing query
// qrTemp holds), and the changing statements, each run on a statement handle of its own that is
// freed at once, so that no statement keeps the catalogue busy.
class Catalogue {
public:
    // Sets the data folder, the password's source, the driver and the access of cnVarno
    // (closing it first) and opens it. Throws as Connection::Open does; cnVarno stays closed.
    void Open(std::wstring dataPath, PasswordSource password, std::wstring driver,
              CatalogueAccess access = CatalogueAccess::ReadWrite);
    // Closes cnVarno; the window does so as it goes.
    void Close() { cnVarno.Close(); }
    // Opens cnVarno again as it was set, after the wizard closed it to copy the file.
    void Reopen() { cnVarno.Open(); }
    bool Connected() const { return cnVarno.Connected(); }
    std::wstring File() const { return cnVarno.File(); }

    // Lists the rows of a SELECT completely and closes the statement before returning, so that
    // the catalogue is not held while the listing is shown. The first row becomes current.
    // Throws as Connection::Open does while closed, and as FetchRows does; the listing is then
    // empty. listed is told of the rows as they come, as FetchRows tells it.
    void RunListing(std::wstring_view statement, const RowsListed& listed = {});
    ListedRow ReadListedRow() const;
    // The uses of the rows of values (key in the first column) that uses has not counted yet, by
    // the table's referencing columns: for each batch of keys, one read by key per column, each
    // closed before the next. A read that fails (a driver that refuses it, a table missing) leaves
    // those rows' uses unknown, since nothing depends on them. Throws as Connection::Open does
    // while closed.
    void CountUses(const AuxTableDescriptor& table, const DataSet& values,
                   const std::vector<int>& rows, UseCounts& uses);
    // The rows of a small SELECT, read whole and closed before returning. Throws as
    // Connection::Open does while closed, EOleException with the engine's message.
    std::vector<ResultRow> Query(std::wstring_view statement,
                                 const StatementParameters& parameters = {});
    // What the driver's catalogue functions tell of a table. Throws as Query does.
    TableShape ShapeOf(std::wstring_view table) { return ReadTableShape(cnVarno.Handle(), table); }
    // Carries out a changing statement; the engine commits it at once. Throws as Connection::Open
    // does while closed, EOleException with the engine's message when it refuses the statement;
    // when another program's lock outlasted the driver's wait, the message says so in the
    // program's own words (IDS_CATALOGUE_LOCKED), with the engine's code and source kept.
    void RunStatement(std::wstring_view statement, const StatementParameters& parameters = {});
    // Told of each changing statement just before it is sent: lets a tool that drives a merge
    // report, and pause at, every boundary between statements.
    void WatchStatements(std::function<void(std::wstring_view)> watcher) {
        statementWatcher_ = std::move(watcher);
    }

    // The rows of the last listing, the data set of the grid that shows them.
    Listing& ListedRows() { return listing_; }

private:
    Connection cnVarno;
    Listing listing_;
    std::function<void(std::wstring_view)> statementWatcher_;
};

// The shapes of the tables that the merges of one press read, each told by the driver once: its
// catalogue functions cost more than a merge's own reads, and no table changes shape while one
// press runs. Reads through the catalogue, and throws as ShapeOf does.
class TableShapes {
public:
    explicit TableShapes(Catalogue& catalogue) : catalogue_(catalogue) {}
    const TableShape& Of(std::wstring_view table);
    // The shapes read so far are read again when next asked.
    void Forget() { read_.clear(); }

private:
    Catalogue& catalogue_;
    std::map<std::wstring, TableShape, std::less<>> read_;
};
