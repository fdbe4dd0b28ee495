// Small results read column by column, whatever their number of columns.
#include "catalogue/result_rows.h"

#include <iterator>

namespace {

std::optional<std::wstring> ColumnText(const OdbcHandle& query, SQLUSMALLINT column) {
    std::wstring text;
    wchar_t buffer[256];
    constexpr std::size_t room = std::size(buffer) - 1;
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN got =
            SQLGetData(query.get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &length);
        if (got == SQL_NO_DATA) {
            return text;
        }
        CheckOdbc(got, query);
        if (length == SQL_NULL_DATA) {
            return std::nullopt;
        }
        // A text longer than the buffer comes in pieces, each but the last filling it.
        const bool more =
            got == SQL_SUCCESS_WITH_INFO &&
            (length == SQL_NO_TOTAL || static_cast<std::size_t>(length) / sizeof(wchar_t) > room);
        text.append(buffer, more ? room : static_cast<std::size_t>(length) / sizeof(wchar_t));
        if (!more) {
            return text;
        }
    }
}

} // namespace

std::vector<ResultRow> ReadResult(const OdbcHandle& query) {
    SQLSMALLINT columns = 0;
    CheckOdbc(SQLNumResultCols(query.get(), &columns), query);
    std::vector<ResultRow> rows;
    for (;;) {
        const SQLRETURN fetched = SQLFetch(query.get());
        if (fetched == SQL_NO_DATA) {
            return rows;
        }
        CheckOdbc(fetched, query);
        ResultRow row;
        for (SQLUSMALLINT column = 1; column <= columns; ++column) {
            row.push_back(ColumnText(query, column));
        }
        rows.push_back(std::move(row));
    }
}
