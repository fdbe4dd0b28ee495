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

// How many times the part stands in the text.
inline int Occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

// The entries of merges in the journal's text, whole or not (undos not among them).
inline int JournalEntries(const std::string& journal) {
    return Occurrences(journal, "  Unificación en ");
}
