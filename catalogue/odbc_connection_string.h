#pragma once

#include "base/secret_text.h"

#include <string>
#include <string_view>

// Read/write for the wizard; read-only, where the driver allows it, for the catalogue check.
// ReadOnlyFileAlone: read-only, of a file that the engine reads alone, with no lock and nothing
// made beside it (see Catalogue).
enum class CatalogueAccess { ReadWrite, ReadOnly, ReadOnlyFileAlone };

// The ODBC connection string that opens the catalogue file through driver.
// For the Jet driver (any driver other than SQLite's): the file, the user and the password.
// For a SQLite driver: the host path as a percent-encoded "file:" name, so that the string is
// plain ASCII, with NoCreat=1 so that a missing catalogue is an error, never a new empty file, and
// StepAPI=1 so that rows come from the engine as they are fetched, as from the Jet driver, and an
// error of a later row reaches a later fetch instead of the execution, and Timeout, the wait for
// another program's lock (sqliteLockWaitMs; the driver's own is 100 s).
// Read-only is ReadOnly=1 for the Jet driver and mode=ro in the SQLite file name, with immutable=1
// for a file read alone.
// The SQLite driver's wait for a lock, in milliseconds. A changing statement waits twice that: the
// engine waits, then the driver runs the whole statement once more on its own, which waits again.
// So a statement blocked by another program gives up within 10 s instead of freezing the window.
// The Jet driver keeps its own retries.
constexpr int sqliteLockWaitMs = 5000;

SecretText BuildOdbcConnectionString(std::wstring_view driver, std::wstring_view file,
                                     std::wstring_view user, std::wstring_view password,
                                     CatalogueAccess access = CatalogueAccess::ReadWrite);

bool IsSqliteDriver(std::wstring_view driver);

// One value in the ODBC grammar: as it stands when that is unambiguous, else in braces.
std::wstring BraceOdbcValue(std::wstring_view value);

// A path as a SQLite "file:" name: every byte of its UTF-8 form other than letters, digits,
// "-._~/" is percent-encoded.
std::wstring SqliteFileName(std::wstring_view path);
