// The listing's fetch: block cursors and bound columns where the driver grants them,
// SQLGetData for the rest, every ODBC call through the table of ListingCalls.
#include "catalogue/fetch_rows.h"

#include "base/text.h"
#include "base/texts.h"
#include "catalogue/database_error.h"

#include <array>
#include <vector>

namespace {

// Rows asked for per fetch: a million-row listing takes about a thousand round trips, and the
// bound slots of one rowset stay under a megabyte.
constexpr SQLULEN rowsWished = 1024;
// Characters of the bound key and value columns: any 64-bit key, and any Jet text column (at most
// 255 characters); a longer value, which only a memo or another engine gives, is read whole with
// SQLGetData instead.
constexpr std::array<SQLULEN, 2> boundWidths = {24, 256};
constexpr SQLUSMALLINT allBound = 3;

// One text column bound for a rowset: a slot of width characters per row.
class BoundColumn {
public:
    BoundColumn(SQLULEN rows, SQLULEN width)
        : width_(width), text_(rows * (width + 1)), length_(rows) {}

    SQLRETURN Bind(const ListingCalls& calls, const OdbcHandle& query, SQLUSMALLINT column) {
        return calls.bindCol(query.get(), column, SQL_C_WCHAR, text_.data(),
                             static_cast<SQLLEN>((width_ + 1) * sizeof(wchar_t)), length_.data());
    }
    // False when the text of row i of the rowset was cut to the slot.
    bool Fits(SQLULEN i) const {
        return length_[i] == SQL_NULL_DATA ||
               (length_[i] != SQL_NO_TOTAL &&
                static_cast<SQLULEN>(length_[i]) <= width_ * sizeof(wchar_t));
    }
    // The text of row i; NULL reads as empty.
    std::wstring_view At(SQLULEN i) const {
        if (length_[i] == SQL_NULL_DATA) {
            return {};
        }
        return {text_.data() + i * (width_ + 1),
                static_cast<std::size_t>(length_[i]) / sizeof(wchar_t)};
    }

private:
    SQLULEN width_;
    std::vector<wchar_t> text_;
    std::vector<SQLLEN> length_;
};

// Whole texts of the current row read with SQLGetData, into a buffer that grows to the longest.
class UnboundColumn {
public:
    explicit UnboundColumn(SQLUSMALLINT column) : column_(column) {}

    // NULL reads as empty.
    std::wstring_view Read(const ListingCalls& calls, const OdbcHandle& query) {
        std::size_t have = 0;
        for (;;) {
            const std::size_t room = buffer_.size() - have; // characters, the terminator included
            SQLLEN length = 0;
            const SQLRETURN result =
                calls.getData(query.get(), column_, SQL_C_WCHAR, buffer_.data() + have,
                              static_cast<SQLLEN>(room * sizeof(wchar_t)), &length);
            if (result == SQL_NO_DATA) {
                break;
            }
            CheckOdbc(result, query);
            if (length == SQL_NULL_DATA) {
                return {};
            }
            if (length != SQL_NO_TOTAL &&
                static_cast<std::size_t>(length) < room * sizeof(wchar_t)) {
                have += static_cast<std::size_t>(length) / sizeof(wchar_t);
                break;
            }
            // The piece filled the buffer: make room for the rest, or twice as much when the
            // driver does not tell how much is left.
            have += room - 1;
            const std::size_t rest =
                length == SQL_NO_TOTAL
                    ? buffer_.size()
                    : static_cast<std::size_t>(length) / sizeof(wchar_t) - (room - 1);
            buffer_.resize(have + rest + 1);
        }
        return {buffer_.data(), have};
    }

private:
    SQLUSMALLINT column_;
    std::vector<wchar_t> buffer_ = std::vector<wchar_t>(boundWidths[1] + 1);
};

// One execution of the statement, with the columns before firstUnbound bound and the rest read
// with SQLGetData.
class FetchPass {
public:
    FetchPass(const OdbcHandle& connection, SQLUSMALLINT firstUnbound, const ListingCalls& calls,
              const RowsListed& listed)
        : calls_(calls), listed_(listed), query_(SQL_HANDLE_STMT, connection.get()),
          firstUnbound_(firstUnbound) {}

    // allBound when every row is in the listing; else the column from which on the rows must be
    // read with SQLGetData, the listing then holding part of them.
    SQLUSMALLINT Run(std::wstring_view statement, Listing& listing) {
        // Rows of a block can be read with SQLGetData only where the driver allows it.
        rows_ = firstUnbound_ == allBound ? AskForRowset() : 1;
        if (rows_ > 1) {
            CheckOdbc(calls_.setStmtAttr(query_.get(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0),
                      query_);
        }
        CheckOdbc(calls_.execDirect(query_.get(), Sql(statement),
                                    static_cast<SQLINTEGER>(statement.size())),
                  query_);
        SQLSMALLINT columns = 0;
        CheckOdbc(calls_.numResultCols(query_.get(), &columns), query_);
        if (columns < 2) {
            throw EDatabaseError("qrTemp", Utf8FromWide(LoadText(IDS_LISTING_NOT_TWO_COLUMNS)));
        }
        if (const SQLUSMALLINT refused = BindColumns(); refused != allBound) {
            return refused;
        }
        return FetchAll(listing);
    }

    FetchShape Shape() const { return {rows_, firstUnbound_}; }

private:
    // The rows per fetch the driver grants for the rowsWished asked.
    SQLULEN AskForRowset() {
        const SQLRETURN result = calls_.setStmtAttr(query_.get(), SQL_ATTR_ROW_ARRAY_SIZE,
                                                    reinterpret_cast<SQLPOINTER>(rowsWished), 0);
        if (!SQL_SUCCEEDED(result)) {
            return 1; // no block cursors (HYC00, HY092 or any refusal): one row a fetch
        }
        if (result == SQL_SUCCESS) {
            return rowsWished;
        }
        // Another size granted (01S02): the one the driver holds.
        SQLULEN granted = 1;
        CheckOdbc(calls_.getStmtAttr(query_.get(), SQL_ATTR_ROW_ARRAY_SIZE, &granted, 0, nullptr),
                  query_);
        return granted == 0 ? 1 : granted;
    }

    // allBound when every column before firstUnbound_ is bound; else the first one the driver
    // refused.
    SQLUSMALLINT BindColumns() {
        bound_.reserve(2);
        for (SQLUSMALLINT column = 1; column < firstUnbound_; ++column) {
            bound_.emplace_back(rows_, boundWidths[column - 1]);
            if (!SQL_SUCCEEDED(bound_.back().Bind(calls_, query_, column))) {
                return column;
            }
        }
        return allBound;
    }

    SQLUSMALLINT FetchAll(Listing& listing) {
        for (;;) {
            const SQLRETURN result = calls_.fetch(query_.get());
            if (result == SQL_NO_DATA) {
                return allBound;
            }
            CheckOdbc(result, query_);
            const SQLULEN rows = rows_ > 1 ? fetched_ : 1;
            for (SQLULEN i = 0; i < rows; ++i) {
                for (SQLUSMALLINT column = 1; column < firstUnbound_; ++column) {
                    if (!bound_[column - 1].Fits(i)) {
                        return column;
                    }
                }
                // SQLGetData reads the columns of a row in their order.
                const std::wstring_view key = Text(1, i);
                listing.Append(key, Text(2, i));
            }
            if (listed_) {
                listed_(listing);
            }
        }
    }

    std::wstring_view Text(SQLUSMALLINT column, SQLULEN row) {
        if (column < firstUnbound_) {
            return bound_[column - 1].At(row);
        }
        return unbound_[column - 1].Read(calls_, query_);
    }

    const ListingCalls& calls_;
    const RowsListed& listed_;
    OdbcHandle query_;
    SQLUSMALLINT firstUnbound_;
    SQLULEN rows_ = 1;
    SQLULEN fetched_ = 0;
    std::vector<BoundColumn> bound_;
    std::array<UnboundColumn, 2> unbound_{UnboundColumn(1), UnboundColumn(2)};
};

} // namespace

const ListingCalls& DriverCalls() {
    static const ListingCalls calls{SQLSetStmtAttrW,  SQLGetStmtAttrW, SQLExecDirectW,
                                    SQLNumResultCols, SQLBindCol,      SQLFetch,
                                    SQLGetData};
    return calls;
}

FetchShape FetchRows(const OdbcHandle& connection, std::wstring_view statement, Listing& listing,
                     const ListingCalls& calls, const RowsListed& listed) {
    SQLUSMALLINT firstUnbound = allBound;
    for (;;) {
        FetchPass pass(connection, firstUnbound, calls, listed);
        const SQLUSMALLINT needed = pass.Run(statement, listing);
        if (needed == allBound) {
            return pass.Shape();
        }
        // A text longer than its column, or a column the driver does not bind: list again with
        // that column and those after it read whole with SQLGetData.
        listing.Clear();
        if (listed) {
            listed(listing);
        }
        firstUnbound = needed;
    }
}
