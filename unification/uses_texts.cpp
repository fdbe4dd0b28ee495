#include "unification/uses_texts.h"

#include "base/texts.h"

#include <string>

std::wstring UsesText(std::optional<std::uint64_t> uses) {
    if (!uses) {
        return LoadText(IDS_USES_UNKNOWN);
    }
    if (*uses <= 1) {
        return LoadText(*uses == 0 ? IDS_USES_NONE : IDS_USES_ONE);
    }
    return LoadText(IDS_USES_MANY, {std::to_wstring(*uses)});
}

std::wstring ChangesText(const AuxTableDescriptor& table, std::optional<std::uint64_t> repointed,
                         std::size_t deleted) {
    const std::wstring one = LoadText(table.RepointedNouns.One);
    const std::wstring many = LoadText(table.RepointedNouns.Many);
    std::wstring text = !repointed        ? LoadText(IDS_CHANGE_UNKNOWN, {many})
                        : *repointed == 0 ? LoadText(IDS_CHANGE_NONE, {one})
                        : *repointed == 1
                            ? LoadText(IDS_CHANGE_ONE, {one})
                            : LoadText(IDS_CHANGE_MANY, {std::to_wstring(*repointed), many});
    if (deleted == 1) {
        text += LoadText(IDS_DELETE_ONE, {LoadText(table.ValueNouns.One)});
    } else if (deleted > 1) {
        text +=
            LoadText(IDS_DELETE_MANY, {std::to_wstring(deleted), LoadText(table.ValueNouns.Many)});
    }
    return text;
}
