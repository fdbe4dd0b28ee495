// A table's columns, keys, unique indexes and declared references, as the driver's catalogue
// functions answer for it.
#include "catalogue/table_shape.h"

#include "catalogue/result_rows.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

bool DriverHas(const OdbcHandle& connection, SQLUSMALLINT function) {
    SQLUSMALLINT supported = SQL_FALSE;
    return SQL_SUCCEEDED(SQLGetFunctions(connection.get(), function, &supported)) &&
           supported == SQL_TRUE;
}

// The rows of one catalogue function, or nothing when the driver refuses it.
std::vector<ResultRow> CatalogueRows(const OdbcHandle& connection,
                                     const std::function<SQLRETURN(SQLHSTMT)>& call) {
    OdbcHandle query(SQL_HANDLE_STMT, connection.get());
    if (!SQL_SUCCEEDED(call(query.get()))) {
        return {};
    }
    return ReadResult(query);
}

std::wstring TextAt(const ResultRow& row, std::size_t column) {
    return column < row.size() && row[column] ? *row[column] : std::wstring();
}

int NumberAt(const ResultRow& row, std::size_t column) {
    const std::wstring text = TextAt(row, column);
    return text.empty() ? 0 : std::stoi(text);
}

SQLSMALLINT Length(std::wstring_view text) {
    return static_cast<SQLSMALLINT>(text.size());
}

// Columns of several rows that share a name (an index, a key), put in their order.
using Ordered = std::map<std::wstring, std::map<int, std::wstring>>;

std::vector<std::wstring> InOrder(const std::map<int, std::wstring>& columns) {
    std::vector<std::wstring> names;
    for (const auto& [position, name] : columns) {
        names.push_back(name);
    }
    return names;
}

} // namespace

const ShapeColumn* TableShape::Column(std::wstring_view name) const {
    const auto found =
        std::ranges::find_if(columns, [&](const ShapeColumn& c) { return c.name == name; });
    return found == columns.end() ? nullptr : &*found;
}

std::vector<std::wstring> TableShape::Key() const {
    if (!primaryKey.empty()) {
        return primaryKey;
    }
    // A driver without SQLPrimaryKeys: the one unique index of a single column, if only one.
    std::vector<std::wstring> key;
    for (const std::vector<std::wstring>& index : uniqueIndexes) {
        if (index.size() == 1) {
            if (!key.empty()) {
                return {};
            }
            key = index;
        }
    }
    return key;
}

TableShape ReadTableShape(const OdbcHandle& connection, std::wstring_view table) {
    const auto name = Sql(table);
    TableShape shape;
    {
        OdbcHandle query(SQL_HANDLE_STMT, connection.get());
        CheckOdbc(SQLColumnsW(query.get(), nullptr, 0, nullptr, 0, name, Length(table), nullptr, 0),
                  query);
        for (const ResultRow& row : ReadResult(query)) {
            shape.columns.push_back({TextAt(row, 3), static_cast<SQLSMALLINT>(NumberAt(row, 4))});
        }
    }
    if (DriverHas(connection, SQL_API_SQLPRIMARYKEYS)) {
        std::map<int, std::wstring> key;
        for (const ResultRow& row : CatalogueRows(connection, [&](SQLHSTMT query) {
                 return SQLPrimaryKeysW(query, nullptr, 0, nullptr, 0, name, Length(table));
             })) {
            key[NumberAt(row, 4)] = TextAt(row, 3);
        }
        shape.primaryKey = InOrder(key);
    }
    if (DriverHas(connection, SQL_API_SQLSTATISTICS)) {
        Ordered indexes;
        for (const ResultRow& row : CatalogueRows(connection, [&](SQLHSTMT query) {
                 return SQLStatisticsW(query, nullptr, 0, nullptr, 0, name, Length(table),
                                       SQL_INDEX_UNIQUE, SQL_QUICK);
             })) {
            // The table's own statistics row names no index; a non-unique one is not asked for
            // but a driver may still give it.
            if (NumberAt(row, 6) != SQL_TABLE_STAT && TextAt(row, 3) == L"0") {
                indexes[TextAt(row, 5)][NumberAt(row, 7)] = TextAt(row, 8);
            }
        }
        for (const auto& [index, columns] : indexes) {
            shape.uniqueIndexes.push_back(InOrder(columns));
        }
    }
    if (DriverHas(connection, SQL_API_SQLFOREIGNKEYS)) {
        std::map<std::wstring, std::vector<ShapeReference>> parts;
        for (const ResultRow& row : CatalogueRows(connection, [&](SQLHSTMT query) {
                 return SQLForeignKeysW(query, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                        nullptr, 0, name, Length(table));
             })) {
            // A key is told apart by its name, where the driver gives one, and its referred table.
            parts[TextAt(row, 11) + L"\n" + TextAt(row, 2)].push_back(
                {TextAt(row, 7), TextAt(row, 2), TextAt(row, 3)});
        }
        for (const auto& [key, columns] : parts) {
            if (columns.size() == 1) {
                shape.references.push_back(columns.front());
            }
        }
    }
    return shape;
}
