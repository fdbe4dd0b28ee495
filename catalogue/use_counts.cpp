// The uses of each listed value, summed from the grouped reads of its referencing columns.
#include "catalogue/use_counts.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

// A key in decimal as the catalogue gives it; nothing for a NULL, a text or a key too large.
std::optional<std::int64_t> KeyNumber(std::wstring_view text) {
    const bool negative = !text.empty() && text.front() == L'-';
    text.remove_prefix(negative ? 1 : 0);
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return std::nullopt;
        }
        number = number * 10 + (c - L'0');
    }
    return negative ? -number : number;
}

} // namespace

void UseCounts::Clear() {
    totals_ = {};
    known_ = false;
}

void UseCounts::Start(const DataSet& values) {
    totals_.assign(static_cast<std::size_t>(values.RowCount()), 0);
    totals_.shrink_to_fit();
    known_ = true;
}

void UseCounts::Add(const DataSet& values, const Listing& grouped) {
    // The grouped rows by key, so that each value finds its count without a scan. Each count
    // stands where a listing holds its value.
    std::vector<std::pair<std::int64_t, std::uint32_t>> counts;
    counts.reserve(static_cast<std::size_t>(grouped.RowCount()));
    for (int row = 0; row < grouped.RowCount(); ++row) {
        const std::optional<std::int64_t> key = KeyNumber(grouped.Text(row, Column::Key));
        const std::optional<std::int64_t> count = KeyNumber(grouped.Text(row, Column::Value));
        if (key && count && *count >= 0) {
            counts.emplace_back(*key, static_cast<std::uint32_t>(std::min<std::int64_t>(
                                          *count, std::numeric_limits<std::uint32_t>::max())));
        }
    }
    std::ranges::sort(counts);
    for (std::size_t row = 0; row < totals_.size(); ++row) {
        const std::optional<std::int64_t> key =
            KeyNumber(values.Text(static_cast<int>(row), Column::Key));
        if (!key) {
            continue;
        }
        const auto found = std::ranges::lower_bound(counts, *key, {},
                                                    [](const auto& count) { return count.first; });
        if (found != counts.end() && found->first == *key) {
            const std::uint64_t sum = std::uint64_t{totals_[row]} + found->second;
            totals_[row] = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
        }
    }
}

std::uint32_t UseCounts::Of(int row) const {
    return known_ && row >= 0 && static_cast<std::size_t>(row) < totals_.size() ? totals_[row] : 0;
}
