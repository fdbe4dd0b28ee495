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

std::wstring ChangesText(int table, std::optional<std::uint64_t> repointed, std::size_t deleted) {
    // Ubicaciones and Procedencias re-point the copies; the other tables, the records.
    const bool copies = table >= 4;
    const std::wstring one = LoadText(copies ? IDS_COPY_ONE : IDS_RECORD_ONE);
    const std::wstring many = LoadText(copies ? IDS_COPY_MANY : IDS_RECORD_MANY);
    std::wstring text = !repointed        ? LoadText(IDS_CHANGE_UNKNOWN, {many})
                        : *repointed == 0 ? LoadText(IDS_CHANGE_NONE, {one})
                        : *repointed == 1
                            ? LoadText(IDS_CHANGE_ONE, {one})
                            : LoadText(IDS_CHANGE_MANY, {std::to_wstring(*repointed), many});
    if (deleted == 1) {
        text += LoadText(IDS_DELETE_ONE, {LoadText(IDS_VALUE_ONE + 2 * table)});
    } else if (deleted > 1) {
        text += LoadText(IDS_DELETE_MANY,
                         {std::to_wstring(deleted), LoadText(IDS_VALUE_MANY + 2 * table)});
    }
    return text;
}
