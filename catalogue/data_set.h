#pragma once

#include <string_view>

// Rows of texts with one current row: what a grid shows. Two grids on one data set share its
// current row.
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
};
