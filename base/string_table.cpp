// Filling a text's blanks with its parts, the same wherever the table comes from.
#include "base/string_table.h"

std::wstring LoadText(unsigned id, std::initializer_list<std::wstring_view> parts) {
    const std::wstring pattern = LoadText(id);
    std::wstring text;
    std::size_t from = 0;
    for (const std::wstring_view part : parts) {
        const std::size_t at = pattern.find(L"%s", from);
        if (at == std::wstring::npos) {
            break;
        }
        text.append(pattern, from, at - from).append(part);
        from = at + 2;
    }
    return text.append(pattern, from);
}
