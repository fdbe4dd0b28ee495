#pragma once

#include "catalogue/aux_tables.h"
#include "catalogue/data_set.h"
#include "unification/likeness_hashes.h"
#include "unification/type_to_find.h"

#include <cstdint>
#include <span>
#include <vector>

// Likely duplicates among the values of a listing, by the rule of likeness_hashes.h: groups of two
// rows or more, numbered in the order of their first rows, each with its rows in listing order.
// Built by sorting hashes, never by comparing values two by two, so that a million values group
// in about the time their listing takes.
class DuplicateGroups {
public:
    void Clear();
    // Groups the texts of one column; their folded texts go to folded, when given, in the same
    // pass. The rows are read by as many workers side by side (0: as many as the listing's
    // length and the machine's processors are worth); the groups are the same however many.
    void Build(const DataSet& data, int column, ValueKind kind, FoldedTexts* folded = nullptr,
               unsigned workers = 0);

    int RowCount() const { return static_cast<int>(groupOfRow_.size()); }
    // The groups were built from as many rows as these: groups of other rows fit none of them.
    bool Covers(const DataSet& rows) const { return RowCount() == rows.RowCount(); }
    int GroupCount() const { return static_cast<int>(starts_.size()) - 1; }
    // -1 for a row in no group.
    int GroupOf(int row) const;
    std::span<const std::uint32_t> Members(int group) const;
    // The first row after row, wrapping, in a group other than row's; backwards, the first row of
    // the nearest such group before row, the row a move forward to row would start from, so that
    // forward and then backwards returns to the same row. -1 when there is none.
    int NextOtherGroup(int row, bool backwards) const;

    std::size_t MemoryUsed() const;

private:
    static constexpr std::uint32_t none = 0xFFFFFFFF;
    int RunStart(int row, int stop) const;

    std::vector<std::uint32_t> groupOfRow_;
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> starts_{0};
};
