// The uses of listed values, summed from the grouped reads of their referencing columns by key.
#include "catalogue/use_counts.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Two values a count never reaches: not yet counted, and a read that failed.
constexpr std::uint32_t notCounted = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t failed = notCounted - 1;
constexpr std::uint32_t largestCount = failed - 1;

// A number in decimal as the catalogue gives it; nothing for a NULL, a text or one too large.
std::optional<std::int64_t> Number(std::wstring_view text) {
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

// A key only as the engine writes it back: "05" or "-0" would name another value's key.
std::optional<std::int64_t> KeyNumber(std::wstring_view text) {
    const std::optional<std::int64_t> number = Number(text);
    if (!number || std::to_wstring(*number) != text) {
        return std::nullopt;
    }
    return number;
}

} // namespace

void UseCounts::Clear() {
    totals_ = {};
}

void UseCounts::Start(int rowCount) {
    totals_.assign(static_cast<std::size_t>(std::max(rowCount, 0)), notCounted);
    totals_.shrink_to_fit();
}

bool UseCounts::Counted(int row) const {
    return row >= 0 && row < RowCount() && totals_[row] != notCounted;
}

std::optional<std::uint32_t> UseCounts::Of(int row) const {
    if (!Counted(row) || totals_[row] == failed) {
        return std::nullopt;
    }
    return totals_[row];
}

std::vector<std::pair<int, std::int64_t>> UseCounts::Uncounted(const DataSet& values,
                                                               const std::vector<int>& rows) {
    std::vector<std::pair<int, std::int64_t>> keys;
    for (const int row : rows) {
        if (row < 0 || row >= RowCount() || row >= values.RowCount() || Counted(row)) {
            continue;
        }
        const std::optional<std::int64_t> key = KeyNumber(values.Text(row, Column::Key));
        if (key) {
            keys.emplace_back(row, *key);
        } else {
            totals_[row] = failed;
        }
    }
    return keys;
}

void UseCounts::Add(const std::vector<std::pair<int, std::int64_t>>& rows,
                    const std::vector<Listing>& grouped) {
    std::vector<std::pair<std::int64_t, std::uint64_t>> counts;
    for (const Listing& read : grouped) {
        for (int row = 0; row < read.RowCount(); ++row) {
            const std::optional<std::int64_t> key = Number(read.Text(row, Column::Key));
            const std::optional<std::int64_t> count = Number(read.Text(row, Column::Value));
            if (key && count && *count >= 0) {
                counts.emplace_back(*key, static_cast<std::uint64_t>(*count));
            }
        }
    }
    std::ranges::sort(counts);
    for (const auto& [row, key] : rows) {
        std::uint64_t sum = 0;
        auto found = std::ranges::lower_bound(counts, key, {},
                                              [](const auto& count) { return count.first; });
        for (; found != counts.end() && found->first == key; ++found) {
            sum += found->second;
        }
        totals_[row] = static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, largestCount));
    }
}

void UseCounts::Fail(const std::vector<std::pair<int, std::int64_t>>& rows) {
    for (const auto& [row, key] : rows) {
        totals_[row] = failed;
    }
}

std::wstring KeyNumberList(const std::vector<std::pair<int, std::int64_t>>& rows) {
    std::wstring list = L"(";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        list += (i == 0 ? L"" : L", ") + std::to_wstring(rows[i].second);
    }
    return list + L")";
}
