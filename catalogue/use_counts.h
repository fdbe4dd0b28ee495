#pragma once

#include "catalogue/data_set.h"
#include "catalogue/listing.h"

#include <cstdint>
#include <vector>

// How many catalogue rows refer to each value of a data set whose first column is the key: the
// rows that the re-pointing statements of the value's table would change, summed over its
// referencing columns. Four bytes a value, so that a listing of a million values costs little more.
class UseCounts {
public:
    // No counts: every value's uses are unknown.
    void Clear();
    // Every value of the data set used by no row, until the grouped reads are added.
    void Start(const DataSet& values);
    // Adds the (key, count) rows of one grouped read to the values with those keys; the values
    // are those Start was given, in the same order.
    void Add(const DataSet& values, const Listing& grouped);
    bool Known() const { return known_; }
    // The uses of the value in row; 0 when unknown.
    std::uint32_t Of(int row) const;
    std::size_t MemoryUsed() const { return totals_.capacity() * sizeof(std::uint32_t); }

private:
    std::vector<std::uint32_t> totals_;
    bool known_ = false;
};
