#pragma once

// Groups of likely duplicates compared with those one whole reading of the listing finds.
#include "base/utf.h"
#include "catalogue/data_set.h"
#include "unification/duplicate_groups.h"
#include "unification/type_to_find.h"

#include <gtest/gtest.h>

// The groups and folded texts of the listing's values are those one reader found.
inline void ExpectSameGroups(const DataSet& listing, const DuplicateGroups& one,
                             const FoldedTexts& oneFolded, const DuplicateGroups& groups,
                             const FoldedTexts& folded) {
    ASSERT_EQ(groups.GroupCount(), one.GroupCount());
    ASSERT_EQ(folded.RowCount(), listing.RowCount());
    for (int row = 0; row < listing.RowCount(); ++row) {
        EXPECT_EQ(groups.GroupOf(row), one.GroupOf(row))
            << Utf8Of(listing.Text(row, Column::Value));
        EXPECT_EQ(folded.Text(row), oneFolded.Text(row));
    }
}
