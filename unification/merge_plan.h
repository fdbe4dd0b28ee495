#pragma once

#include "catalogue/aux_tables.h"

#include <string>
#include <string_view>
#include <vector>

// What one merge sends to the catalogue: the keys it frees and its statements, in the order they
// run. Each statement is committed by the engine on its own; there is no transaction, so that a
// refused statement leaves the earlier ones in force and a second run completes the merge.
struct MergePlan {
    std::vector<std::wstring> freedKeys; // in the order the values were gathered
    std::vector<std::wstring> statements;
};

// The merge of the gathered keys into the survivor in one table: a re-pointing statement for each
// referencing column, then, when asked, the deletion of the freed values. Every key goes into a
// statement unquoted, so one that is not an integer stops the plan, as does a list that frees no
// key: nothing is then sent.
// Throws Exception naming the key when one is not an integer, and when no key is freed.
MergePlan PlanMerge(const AuxTableDescriptor& table, std::wstring_view survivorKey,
                    const std::vector<std::wstring>& gatheredKeys, bool deleteFreed);

// The keys of the gathered values other than the survivor's, in their order.
std::vector<std::wstring> FreedKeys(const std::vector<std::wstring>& gatheredKeys,
                                    std::wstring_view survivorKey);
