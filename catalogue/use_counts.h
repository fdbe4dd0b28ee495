#pragma once

#include "catalogue/data_set.h"
#include "catalogue/listing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How many catalogue rows refer to the values of a data set whose first column is the key: the
// rows that the re-pointing statements of the value's table would change, summed over its
// referencing columns. Counted by key as rows come into view, and kept for the listing: four bytes
// a value, so that a listing of a million values costs little more.
class UseCounts {
public:
    // No rows: nothing counted.
    void Clear();
    // The rows of a new data set, none counted yet.
    void Start(int rowCount);
    int RowCount() const { return static_cast<int>(totals_.size()); }
    // Whether the row's uses were read, or their read failed.
    bool Counted(int row) const;
    // The uses of a counted row; nothing when its read failed or it is not counted.
    std::optional<std::uint32_t> Of(int row) const;
    // The key's number of each of the rows not counted yet: only keys written as the catalogue's
    // integer keys are (no leading zero, no sign but a minus); the others are marked failed, as a
    // count by key cannot tell them apart from the key they would be read as.
    std::vector<std::pair<int, std::int64_t>> Uncounted(const DataSet& values,
                                                        const std::vector<int>& rows);
    // Marks those rows counted, each with the sum of the (key, count) rows of the grouped reads.
    void Add(const std::vector<std::pair<int, std::int64_t>>& rows,
             const std::vector<Listing>& grouped);
    // Marks those rows failed: their uses show as unknown.
    void Fail(const std::vector<std::pair<int, std::int64_t>>& rows);
    std::size_t MemoryUsed() const { return totals_.capacity() * sizeof(std::uint32_t); }

private:
    std::vector<std::uint32_t> totals_;
};

// "(" + the keys separated by ", " + ")", written from their numbers.
std::wstring KeyNumberList(const std::vector<std::pair<int, std::int64_t>>& rows);
