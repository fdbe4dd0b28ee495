#pragma once

// Type-to-find in a grid, as list views do it but folded: the letters and digits typed in quick
// succession gather into one text, and the current row moves to the first row from the current
// one onward, wrapping, whose folded value starts with the folded typed text.
#include "catalogue/data_set.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The folded value texts of many rows, held in one block, so that one key costs a scan of four
// bytes a row however long the listing.
class FoldedTexts {
public:
    void Clear();
    // Rows are appended in order.
    void Append(std::string_view folded);
    // The rows of others after these.
    void AppendAll(const FoldedTexts& others);
    void Seal();

    int RowCount() const { return static_cast<int>(heads_.size()); }
    // The texts were folded from as many rows as these.
    bool Covers(const DataSet& rows) const { return RowCount() == rows.RowCount(); }
    std::string_view Text(int row) const;
    // The first row from `from` onward, wrapping, whose text starts with prefix; -1 when none.
    int FindPrefix(std::string_view prefix, int from) const;
    // Bytes held beyond the folded texts themselves.
    std::size_t OverheadBytes() const;
    std::size_t TextBytes() const { return text_.size(); }

private:
    bool Matches(int row, std::string_view prefix, std::uint32_t head, std::uint32_t mask) const;

    std::string text_;
    std::vector<std::uint32_t> starts_{0};
    // The first four bytes of each text, the first one highest, zero past the end.
    std::vector<std::uint32_t> heads_;
};

// The same search in a data set's column, folding each row as it goes: for short lists.
int FindFoldedPrefix(const DataSet& data, int column, std::string_view prefix, int from);

// The keys typed into one grid: a character that follows the one before within the interval
// extends the text, a later one starts a new text. Characters that fold to nothing (blanks,
// punctuation) neither extend nor restart it.
class TypeAhead {
public:
    explicit TypeAhead(std::uint32_t intervalMs) : interval_(intervalMs) {}
    // The folded text typed so far including c, typed at time (milliseconds, a clock that may
    // wrap); empty when c is neither letter nor digit.
    std::string_view Type(char32_t c, std::uint32_t time);
    // A text is being typed: a letter at time (milliseconds) would extend it.
    bool Typing(std::uint32_t time) const { return !typed_.empty() && time - last_ <= interval_; }

private:
    std::uint32_t interval_;
    std::uint32_t last_ = 0;
    std::string typed_;
};
