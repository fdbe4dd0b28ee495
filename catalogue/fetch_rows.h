#pragma once

#include "catalogue/listing.h"
#include "catalogue/odbc.h"

#include <functional>
#include <string_view>

// Every ODBC call a listing makes, as one table: the program's table holds the ODBC functions
// themselves; a test's table stands in for a driver that grants less (a rowset size refused or
// another one granted, a column it does not bind) over any real driver.
struct ListingCalls {
    SQLRETURN(SQL_API* setStmtAttr)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    SQLRETURN(SQL_API* getStmtAttr)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*);
    SQLRETURN(SQL_API* execDirect)(SQLHSTMT, SQLWCHAR*, SQLINTEGER);
    SQLRETURN(SQL_API* numResultCols)(SQLHSTMT, SQLSMALLINT*);
    SQLRETURN(SQL_API* bindCol)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
    SQLRETURN(SQL_API* fetch)(SQLHSTMT);
    SQLRETURN(SQL_API* getData)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
};

// The driver's own answers.
const ListingCalls& DriverCalls();

// Told of the rows of the listing so far, on the thread that fetches them: after each fetch, and
// with none when the listing begins again.
using RowsListed = std::function<void(const Listing&)>;

// How a listing read its rows.
struct FetchShape {
    SQLULEN rowsPerFetch;
    // The columns from this one on were read with SQLGetData; 3 when both were bound.
    SQLUSMALLINT firstUnboundColumn;
};

// Fills an empty listing with the (key, value) texts of every row of a two-column SELECT and
// closes the statement. Block cursors and bound columns are used where the driver grants them;
// a text longer than its bound column makes it list again with that column read by SQLGetData,
// so that no buffer is ever sized by the longest text times the rows of a block.
// On a failure the listing may hold part of the rows.
// Throws EOleException with the driver's diagnostic when a call fails, EDatabaseError when the
// statement does not give two columns.
FetchShape FetchRows(const OdbcHandle& connection, std::wstring_view statement, Listing& listing,
                     const ListingCalls& calls = DriverCalls(), const RowsListed& listed = {});
