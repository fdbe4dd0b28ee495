#pragma once

// Catalogue values with the groups a librarian would make of them, for measuring the rule of
// likely duplicates by the pairs it makes.
#include "unification/likeness_hashes.h"

#include <vector>

using LabelledGroup = std::vector<const wchar_t*>;

struct LabelledCase {
    const char* what;
    ValueKind kind;
    std::vector<LabelledGroup> groups;
};

// Cases kept apart from the table the rule is worked on: written before the rule last changed
// and not looked at while changing it, so that their figures say how the rule does on values it
// was not fitted to.
const std::vector<LabelledCase>& HeldOutCases();
