// The longest texts of a data set's column, found in one pass: what a grid measures to size its
// value column to the widest text.
#include "catalogue/data_set.h"

#include <algorithm>

std::vector<std::wstring_view> DataSet::LongestTexts(int column, std::size_t count) const {
    // A heap whose front is the shortest text kept: one pass, whatever the number of rows.
    const auto longer = [](std::wstring_view a, std::wstring_view b) {
        return a.size() > b.size();
    };
    std::vector<std::wstring_view> longest;
    for (int row = 0; row < RowCount() && count > 0; ++row) {
        const std::wstring_view text = Text(row, column);
        if (longest.size() < count) {
            longest.push_back(text);
            std::push_heap(longest.begin(), longest.end(), longer);
        } else if (text.size() > longest.front().size()) {
            std::pop_heap(longest.begin(), longest.end(), longer);
            longest.back() = text;
            std::push_heap(longest.begin(), longest.end(), longer);
        }
    }
    std::sort_heap(longest.begin(), longest.end(), longer);
    return longest;
}
