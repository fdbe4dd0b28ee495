#pragma once

#include "catalogue/odbc.h"

#include <string>
#include <string_view>
#include <vector>

// A column as SQLColumns describes it.
struct ShapeColumn {
    std::wstring name;
    SQLSMALLINT type = 0; // the ODBC SQL type
};

// A column of the table that a declared foreign key names, and what it refers to.
struct ShapeReference {
    std::wstring column;
    std::wstring table;
    std::wstring referredColumn;
};

// What the driver's catalogue functions tell of one table: nothing is taken from a name alone.
// A function the driver does not have, or refuses, leaves its part empty.
struct TableShape {
    std::vector<ShapeColumn> columns;                     // SQLColumns, in the table's order
    std::vector<std::wstring> primaryKey;                 // SQLPrimaryKeys, in key order
    std::vector<std::vector<std::wstring>> uniqueIndexes; // SQLStatistics, each in index order
    std::vector<ShapeReference> references;               // SQLForeignKeys, single-column keys only

    const ShapeColumn* Column(std::wstring_view name) const;
    // The table's key: its primary key, or where the driver tells none, its one unique index of a
    // single column; empty when neither is told.
    std::vector<std::wstring> Key() const;
};

// Throws EOleException when SQLColumns fails: without the columns nothing else can be checked.
TableShape ReadTableShape(const OdbcHandle& connection, std::wstring_view table);
