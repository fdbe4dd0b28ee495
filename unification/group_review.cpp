#include "unification/group_review.h"

#include "base/texts.h"

#include <algorithm>

std::size_t ReviewGroup::IncludedCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(values, [](const ReviewValue& value) { return value.included; }));
}

std::size_t ProposedSurvivor(const std::vector<ReviewValue>& values) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        // Unknown uses are below every known count, zero included.
        const auto rank = [](const std::optional<std::uint64_t>& uses) {
            return uses ? *uses + 1 : 0;
        };
        if (rank(values[i].uses) > rank(values[best].uses)) {
            best = i;
        }
    }
    return best;
}

void GroupReview::Build(int table, const DataSet& listing, const DuplicateGroups& groups,
                        const UsesOfRow& uses) {
    Clear();
    table_ = table;
    groups_.reserve(static_cast<std::size_t>(groups.GroupCount()));
    for (int group = 0; group < groups.GroupCount(); ++group) {
        ReviewGroup reviewed;
        for (const std::uint32_t member : groups.Members(group)) {
            const int row = static_cast<int>(member);
            reviewed.values.push_back({std::wstring(listing.Text(row, Column::Key)),
                                       std::wstring(listing.Text(row, Column::Value)), uses(row)});
        }
        reviewed.survivor = ProposedSurvivor(reviewed.values);
        groups_.push_back(std::move(reviewed));
    }
}

void GroupReview::Clear() {
    table_ = -1;
    groups_.clear();
}

bool GroupReview::SetAccepted(int group, bool accepted) {
    ReviewGroup& reviewed = groups_.at(group);
    if (accepted && !reviewed.Mergeable()) {
        return false;
    }
    reviewed.accepted = accepted;
    return true;
}

bool GroupReview::SetIncluded(int group, std::size_t value, bool included) {
    ReviewGroup& reviewed = groups_.at(group);
    if (!included && value == reviewed.survivor) {
        return false;
    }
    reviewed.values.at(value).included = included;
    reviewed.changes.reset();
    if (!reviewed.Mergeable()) {
        reviewed.accepted = false;
    }
    return true;
}

void GroupReview::SetSurvivor(int group, std::size_t value) {
    ReviewGroup& reviewed = groups_.at(group);
    reviewed.values.at(value).included = true;
    reviewed.survivor = value;
    reviewed.changes.reset();
}

void GroupReview::SetChanges(int group, std::optional<ChangeCounts> changes) {
    groups_.at(group).changes = changes;
}

std::vector<int> GroupReview::AcceptedGroups() const {
    std::vector<int> accepted;
    for (int group = 0; group < GroupCount(); ++group) {
        if (groups_[group].accepted) {
            accepted.push_back(group);
        }
    }
    return accepted;
}

void GroupReview::RemoveGroups(const std::vector<int>& merged) {
    std::vector<ReviewGroup> kept;
    for (int group = 0; group < GroupCount(); ++group) {
        if (std::ranges::find(merged, group) == merged.end()) {
            kept.push_back(std::move(groups_[group]));
        }
    }
    groups_ = std::move(kept);
}

namespace {

// The sum of the accepted groups' changes; not known when one group's are not, and the records
// not told apart when one group's are not.
std::optional<ChangeCounts> SummedChanges(const GroupReview& review) {
    ChangeCounts sum{0, std::uint64_t{0}, 0};
    for (const int group : review.AcceptedGroups()) {
        const std::optional<ChangeCounts>& changes = review.Group(group).changes;
        if (!changes) {
            return std::nullopt;
        }
        sum += *changes;
    }
    return sum;
}

} // namespace

std::wstring ReviewSummaryText(const AuxTableDescriptor& table, const GroupReview& review,
                               bool deleteFreed) {
    const std::vector<int> accepted = review.AcceptedGroups();
    if (accepted.empty()) {
        return LoadText(IDS_REVIEW_NONE_ACCEPTED);
    }
    std::size_t values = 0;
    for (const int group : accepted) {
        values += review.Group(group).IncludedCount();
    }
    const std::wstring groups = std::to_wstring(accepted.size());
    const std::wstring head =
        accepted.size() == 1
            ? LoadText(IDS_REVIEW_ONE_GROUP,
                       {std::to_wstring(values), LoadText(table.ValueNouns.Many)})
            : LoadText(IDS_REVIEW_GROUPS,
                       {groups, std::to_wstring(values), LoadText(table.ValueNouns.Many), groups});
    return head +
           ChangesText(table, SummedChanges(review), deleteFreed ? values - accepted.size() : 0) +
           L".";
}

void ReviewRows::Rebuild() {
    places_.clear();
    texts_.clear();
    longest_ = 0;
    const std::wstring survivorMark = LoadText(IDS_REVIEW_SURVIVOR_MARK);
    for (int group = 0; group < review_.GroupCount(); ++group) {
        const ReviewGroup& reviewed = review_.Group(group);
        places_.push_back({group, -1});
        texts_.push_back(LoadText(IDS_REVIEW_GROUP_ROW, {std::to_wstring(group + 1),
                                                         std::to_wstring(review_.GroupCount())}));
        for (std::size_t value = 0; value < reviewed.values.size(); ++value) {
            places_.push_back({group, static_cast<int>(value)});
            texts_.push_back(reviewed.values[value].text +
                             (value == reviewed.survivor ? survivorMark : L""));
        }
    }
    for (const std::wstring& text : texts_) {
        longest_ = std::max(longest_, text.size());
    }
    current_ = places_.empty() ? -1 : std::clamp(current_, 0, RowCount() - 1);
    Changed();
}

int ReviewRows::RowOf(int group, int value) const {
    const auto found = std::ranges::find_if(
        places_, [&](const Place& place) { return place.group == group && place.value == value; });
    return found == places_.end() ? -1 : static_cast<int>(found - places_.begin());
}

std::wstring_view ReviewRows::Text(int row, int column) const {
    const Place place = places_.at(row);
    const ReviewGroup& group = review_.Group(place.group);
    switch (column) {
    case 0: {
        const bool ticked =
            place.value < 0 ? group.accepted : group.values.at(place.value).included;
        return ticked ? (place.value < 0 ? L"[x]" : L"   [x]")
                      : (place.value < 0 ? L"[ ]" : L"   [ ]");
    }
    case 1:
        return place.value < 0 ? std::wstring_view() : group.values.at(place.value).key;
    default:
        return texts_.at(row);
    }
}

void ReviewRows::SetCurrentRow(int row) {
    if (row < 0 || row >= RowCount() || row == current_) {
        return;
    }
    current_ = row;
    Changed();
}
