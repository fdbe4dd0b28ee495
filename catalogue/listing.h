#pragma once

#include "catalogue/data_set.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The rows of a values listing, two texts each (key, value), held in one block of text so that a
// listing of a million values costs little beyond the values themselves.
class Listing : public DataSet {
public:
    void Clear();
    // Rows are added quietly; Seal tells the observer once the last one is in.
    void Append(std::wstring_view key, std::wstring_view value);
    // Gives back the slack of the growing buffers and tells the observer.
    void Seal();

    int RowCount() const override;
    int ColumnCount() const override { return 2; }
    std::wstring_view Text(int row, int column) const override;
    int CurrentRow() const override { return current_; }
    void SetCurrentRow(int row) override;
    std::size_t LongestValue() const override { return longestValue_; }

    // Bytes held, for the benchmarks.
    std::size_t MemoryUsed() const;

private:
    std::vector<wchar_t> text_;
    // Where each text starts in text_; text i ends where text i + 1 starts.
    std::vector<std::uint32_t> starts_{0};
    int current_ = -1;
    std::size_t longestValue_ = 0;
};
