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
