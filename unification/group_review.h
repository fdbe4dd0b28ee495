#pragma once

#include "catalogue/aux_tables.h"
#include "catalogue/data_set.h"
#include "unification/duplicate_groups.h"
#include "unification/uses_texts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One value of a reviewed group, as the listing holds it.
struct ReviewValue {
    std::wstring key;
    std::wstring text;
    std::optional<std::uint64_t> uses; // none when not known
    bool included = true;              // left out, it stays as it is
};

// One likely-duplicate group as the librarian reviews it: its values in listing order, the one
// that survives (always included) and whether the librarian accepted its merge.
struct ReviewGroup {
    std::vector<ReviewValue> values;
    std::size_t survivor = 0;
    bool accepted = false;
    // What its merge would change, as last studied; none when not studied or not known.
    std::optional<ChangeCounts> changes;

    std::size_t IncludedCount() const;
    // Two included values at least: one survives, one is freed.
    bool Mergeable() const { return IncludedCount() >= 2; }
};

// The review of every likely-duplicate group of one listing, in the order of the groups, each
// value in one group only. Nothing is accepted at first.
class GroupReview {
public:
    // The uses of a listed row, if known.
    using UsesOfRow = std::function<std::optional<std::uint64_t>(int row)>;

    void Build(int table, const DataSet& listing, const DuplicateGroups& groups,
               const UsesOfRow& uses);
    void Clear();

    int Table() const { return table_; }
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    const ReviewGroup& Group(int group) const { return groups_.at(group); }
    const std::vector<ReviewGroup>& Groups() const { return groups_; }

    // The accept tick; a group of fewer than two included values cannot be accepted, and false
    // tells so, changing nothing.
    bool SetAccepted(int group, bool accepted);
    // A value ticked or left out. The survivor cannot be left out (false, changing nothing);
    // a group left with fewer than two values is no longer accepted.
    bool SetIncluded(int group, std::size_t value, bool included);
    // The survivor becomes this value, included. Its study is forgotten.
    void SetSurvivor(int group, std::size_t value);
    void SetChanges(int group, std::optional<ChangeCounts> changes);

    // The groups the merge of the run takes, in order.
    std::vector<int> AcceptedGroups() const;
    // Removes the groups that were merged, the others keeping their order and state.
    void RemoveGroups(const std::vector<int>& merged);

private:
    int table_ = -1;
    std::vector<ReviewGroup> groups_;
};

// The review as the rows of a grid: each group a row of its own, whose tick says whether it is
// merged, then its values, each with its tick, key and text, the survivor's text marked. Columns:
// the tick, the key, the text.
class ReviewRows : public DataSet {
public:
    explicit ReviewRows(GroupReview& review) : review_(review) {}
    // After any change of the review: the rows shown anew, the current row kept where it can be.
    void Rebuild();

    // The group of a row, and its value; value -1 for the group's own row.
    struct Place {
        int group;
        int value;
    };
    Place PlaceOf(int row) const { return places_.at(row); }
    // The row of a group's value (-1: the group's own row).
    int RowOf(int group, int value) const;

    int RowCount() const override { return static_cast<int>(places_.size()); }
    int ColumnCount() const override { return 3; }
    std::wstring_view Text(int row, int column) const override;
    int CurrentRow() const override { return current_; }
    void SetCurrentRow(int row) override;
    std::size_t LongestValue() const override { return longest_; }

private:
    GroupReview& review_;
    std::vector<Place> places_;
    std::vector<std::wstring> texts_;
    int current_ = -1;
    std::size_t longest_ = 0;
};

// The most used value of a group, on a tie the first in listing order; a value whose uses are not
// known is used less than any other.
std::size_t ProposedSurvivor(const std::vector<ReviewValue>& values);

// What Next on the review will do: "Se unificarán 3 grupos: 7 autores en 3. " then the records
// changed, the values deleted and the records that keep one of two, as on page Unica; the changes
// not known when any accepted group's are not. With no group accepted, says how to accept one.
std::wstring ReviewSummaryText(const AuxTableDescriptor& table, const GroupReview& review,
                               bool deleteFreed);
