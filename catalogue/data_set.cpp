// The longest texts of a data set's column, found in one pass: what a grid measures to size its
// value column to the widest text.
#include "catalogue/data_set.h"

std::vector<std::wstring_view> DataSet::TextsLongerThan(int column, std::size_t length) const {
    std::vector<std::wstring_view> texts;
    for (int row = 0; row < RowCount(); ++row) {
        const std::wstring_view text = Text(row, column);
        if (text.size() > length) {
            texts.push_back(text);
        }
    }
    return texts;
}
