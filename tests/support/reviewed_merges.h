#pragma once

// What tests of the review of groups read: where a value is in the review, the three groups
// they accept, and how many merges the journal tells.
#include "base/text.h"
#include "unification/batch_merge.h"
#include "unification/group_review.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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

// Three groups of the demo's authors accepted: García Márquez without "G. García Márquez" into
// the proposed survivor, Cervantes into "Miguel de Cervantes", Machado as proposed.
inline void AcceptThree(GroupReview& review) {
    const auto [garcia, left] = FindInReview(review, L"G. García Márquez");
    EXPECT_TRUE(review.SetIncluded(garcia, left, false));
    const auto [cervantes, chosen] = FindInReview(review, L"Miguel de Cervantes");
    review.SetSurvivor(cervantes, chosen);
    const int machado = FindInReview(review, L"Machado, Antonio").first;
    for (const int group : {garcia, cervantes, machado}) {
        EXPECT_TRUE(review.SetAccepted(group, true));
    }
}

// The accepted groups' merges, in run order, their freed values deleted.
inline std::vector<MergeRequest> AcceptedRequests(const GroupReview& review) {
    std::vector<MergeRequest> requests;
    for (const int group : review.AcceptedGroups()) {
        requests.push_back(GroupRequest(review.Table(), review.Group(group), true));
    }
    return requests;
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
