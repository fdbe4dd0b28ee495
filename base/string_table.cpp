// LoadText: a text of the running program's string table, read in place without a copy
// of the table's own.
#include "base/string_table.h"

#include <windows.h>

std::wstring LoadText(unsigned id) {
    const wchar_t* text = nullptr;
    // With a zero length the string table's own text is returned, not copied.
    const int length =
        LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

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
