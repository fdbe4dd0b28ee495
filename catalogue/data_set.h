#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// The columns of the data sets of values: the key first, the value last.
namespace Column {
inline constexpr int Key = 0;
inline constexpr int Value = 1;
} // namespace Column

// Rows of texts with one current row: what a grid shows. Every grid on one data set shows the
// same current row, and is told of each change through the observer.
class DataSet {
public:
    virtual ~DataSet() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual std::wstring_view Text(int row, int column) const = 0;
    // -1 when there is no row.
    virtual int CurrentRow() const = 0;
    // Ignored for a row that does not exist.
    virtual void SetCurrentRow(int row) = 0;
    // The length of the longest text of the last column, which grids size it by.
    virtual std::size_t LongestValue() const = 0;
    // The texts of a column with more than length characters, in row order.
    std::vector<std::wstring_view> TextsLongerThan(int column, std::size_t length) const;

    // Called after the rows or the current row changed.
    void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

protected:
    void Changed() const {
        if (observer_) {
            observer_();
        }
    }

private:
    std::function<void()> observer_;
};
