#pragma once

#include <map>
#include <string>
#include <vector>

// Every row of every table of a catalogue file, read through a connection of its own (plain ODBC,
// not the wizard's code), to compare a whole catalogue before and after.
struct TableDump {
    std::vector<std::wstring> columns;
    std::vector<std::vector<std::wstring>> rows; // in rowid order; NULL reads as "<NULL>"
    bool operator==(const TableDump&) const = default;
};
using CatalogueDump = std::map<std::wstring, TableDump>;

CatalogueDump DumpCatalogue(const std::wstring& folder);

// The rows of one table whose column holds the value, as text.
int CountRows(const std::wstring& folder, const std::wstring& table, const std::wstring& column,
              const std::wstring& value);

// Runs one statement on the catalogue through that same separate connection: what another program
// would do (triggers, locks, odd rows).
void ExecuteOnCatalogue(const std::wstring& folder, const std::wstring& statement);

// The rows of a query through that same separate connection, every column as whole text.
std::vector<std::vector<std::wstring>> QueryCatalogue(const std::wstring& folder,
                                                      const std::wstring& query);

// The first diagnostic of a statement that fails, through that same separate connection.
std::wstring FailureOnCatalogue(const std::wstring& folder, const std::wstring& statement);
// The same without waiting for a lock: throws the engine's "database is locked" at once while
// any other connection holds one that the statement must wait for.
void ExecuteOnCatalogueAtOnce(const std::wstring& folder, const std::wstring& statement);
