#include "wizard/uses_texts.h"

#include "wizard/texts.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

std::wstring Format(unsigned id, unsigned long number, const std::wstring& noun = {}) {
    wchar_t text[256];
    const std::wstring pattern = LoadText(id);
    // A pattern has either a number, a noun, or a number and then a noun.
    if (pattern.find(L"%lu") == std::wstring::npos) {
        std::swprintf(text, std::size(text), pattern.c_str(), noun.c_str());
    } else {
        std::swprintf(text, std::size(text), pattern.c_str(), number, noun.c_str());
    }
    return text;
}

unsigned long Clamped(std::uint64_t number) {
    return static_cast<unsigned long>(std::min<std::uint64_t>(number, 0xFFFFFFFFu));
}

} // namespace

std::wstring UsesText(std::optional<std::uint64_t> uses) {
    if (!uses) {
        return LoadText(IDS_USES_UNKNOWN);
    }
    if (*uses <= 1) {
        return LoadText(*uses == 0 ? IDS_USES_NONE : IDS_USES_ONE);
    }
    return Format(IDS_USES_MANY, Clamped(*uses));
}

std::wstring ChangesText(int table, std::optional<std::uint64_t> repointed, std::size_t deleted) {
    // Ubicaciones and Procedencias re-point the copies; the other tables, the records.
    const bool copies = table >= 4;
    const std::wstring one = LoadText(copies ? IDS_COPY_ONE : IDS_RECORD_ONE);
    const std::wstring many = LoadText(copies ? IDS_COPY_MANY : IDS_RECORD_MANY);
    std::wstring text = !repointed        ? Format(IDS_CHANGE_UNKNOWN, 0, many)
                        : *repointed == 0 ? Format(IDS_CHANGE_NONE, 0, one)
                        : *repointed == 1 ? Format(IDS_CHANGE_ONE, 1, one)
                                          : Format(IDS_CHANGE_MANY, Clamped(*repointed), many);
    if (deleted == 1) {
        text += Format(IDS_DELETE_ONE, 1, LoadText(IDS_VALUE_ONE + 2 * table));
    } else if (deleted > 1) {
        text += Format(IDS_DELETE_MANY, Clamped(deleted), LoadText(IDS_VALUE_MANY + 2 * table));
    }
    return text;
}
