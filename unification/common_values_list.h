#pragma once

#include "catalogue/data_set.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// tbComunes: the values gathered for one merge, each a key (Id, at most 20 characters, the longest
// 64-bit integer with its sign), its text (Valor, at most 250) and how many catalogue rows use it,
// in the order they were added, with one current entry while there are entries. Closed, it has
// none; every operation but opening, closing and counting then fails. The key goes into statements,
// so it is held whole or refused, never cut: a cut key would name another value. The text is only
// shown, so it is cut at 250 characters, as the list's field has always been sized.
class CommonValuesList : public DataSet {
public:
    static constexpr std::size_t longestKey = 20;
    static constexpr std::size_t longestValue = 250;

    struct Entry {
        std::wstring Id;
        std::wstring Valor;
        // The rows that refer to the value, as last counted; none when not known.
        std::optional<std::uint64_t> Uses = std::nullopt;
    };

    void OpenList();
    void CloseList();
    int EntryCount() const { return static_cast<int>(entries_.size()); }

    // FindEntry, AddEntry, Gather, RemoveCurrentEntry and MoveToLast throw EDatabaseError
    // on a closed list, changing nothing.
    // Makes the first entry whose Id is exactly idText current; false, changing nothing, when none.
    bool FindEntry(std::wstring_view idText);
    // Appends an entry, its value cut to 250 characters, and makes it current. A key longer than
    // longestKey is refused, adding nothing: keys are never cut. Throws Exception naming the key
    // then.
    void AddEntry(std::wstring_view idText, std::wstring_view valueText);
    // Gathers values as a double click on each, in order, would: a key in the list already makes
    // its entry current, any other is appended with its uses; the entry of the last value is
    // current. Whole or not at all: one key longer than longestKey refuses every value. The grids
    // are told once.
    void Gather(const std::vector<Entry>& values);
    // The next entry becomes current; the new last one when the last was removed.
    void RemoveCurrentEntry();
    void MoveToLast();
    // Two empty texts when there is no current entry.
    Entry CurrentEntry() const;
    // The first entry whose Id is exactly idText, the current one unchanged; null when none.
    const Entry* Find(std::wstring_view idText) const;
    // The uses of the entry at a row, counted afresh; the grids are told.
    void SetUses(int row, std::optional<std::uint64_t> uses);
    // The Id of every entry, in order.
    std::vector<std::wstring> Keys() const;
    // Every entry, in order.
    const std::vector<Entry>& Entries() const { return entries_; }

    int RowCount() const override { return EntryCount(); }
    int ColumnCount() const override { return 2; }
    std::wstring_view Text(int row, int column) const override;
    int CurrentRow() const override { return current_; }
    void SetCurrentRow(int row) override;
    std::size_t LongestValue() const override { return longestValue_; }

private:
    void CheckOpen() const;
    static void CheckKeyLength(std::wstring_view idText);
    // Appends without telling the grids.
    void Append(const Entry& value);

    bool open_ = false;
    std::vector<Entry> entries_;
    // The position of the first entry of each Id, so that lookups stay fast as the list grows.
    std::unordered_map<std::wstring, std::size_t> firstById_;
    int current_ = -1;
    std::size_t longestValue_ = 0;
};

// The first characters of a text, never half of a character that takes two UTF-16 units.
std::wstring CutText(std::wstring_view text, std::size_t length);
