#pragma once

// What tests of the review of groups read: where a value is in the review, and how many merges
// the journal tells.
#include "base/text.h"
#include "unification/group_review.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

// The review's group holding the text, and the text's place in it; a failure of the test when no
// group holds it.
inline std::pair<int, std::size_t> FindInReview(const GroupReview& review,
                                                const std::wstring& text) {
    for (int group = 0; group < review.GroupCount(); ++group) {
        const auto& values = review.Group(group).values;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i].text == text) {
                return {group, i};
            }
        }
    }
    ADD_FAILURE() << "no group holds " << Utf8FromWide(text);
    return {0, 0};
}

// The entries of merges in the journal's text, whole or not (undos not among them).
inline int JournalEntries(const std::string& journal) {
    const std::string head = "  Unificación en ";
    int entries = 0;
    for (std::size_t at = journal.find(head); at != std::string::npos;
         at = journal.find(head, at + 1)) {
        ++entries;
    }
    return entries;
}
