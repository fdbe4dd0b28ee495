// Planning one merge: the freed keys, the re-pointing statements of the table, then the
// deletion when it was asked for.
#include "unification/merge_plan.h"

#include "unification/statements.h"

std::vector<std::wstring> FreedKeys(const std::vector<std::wstring>& gatheredKeys,
                                    std::wstring_view survivorKey) {
    std::vector<std::wstring> freed;
    for (const std::wstring& key : gatheredKeys) {
        if (key != survivorKey) {
            freed.push_back(key);
        }
    }
    return freed;
}

MergePlan PlanMerge(const AuxTableDescriptor& table, std::wstring_view survivorKey,
                    const std::vector<std::wstring>& gatheredKeys, bool deleteFreed) {
    CheckIntegerKey(survivorKey);
    for (const std::wstring& key : gatheredKeys) {
        CheckIntegerKey(key);
    }
    MergePlan plan;
    plan.freedKeys = FreedKeys(gatheredKeys, survivorKey);
    const std::wstring freedKeyList = FreedKeyList(plan.freedKeys);
    for (const LinkUpdate& link : table.LinkUpdates) {
        plan.statements.push_back(RepointStatement(link, survivorKey, freedKeyList));
    }
    if (deleteFreed) {
        plan.statements.push_back(DeleteStatement(table, freedKeyList));
    }
    return plan;
}
