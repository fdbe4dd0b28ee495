// The key checks and the freed-key list that end each statement, and the statement texts
// made from a table's row and the keys.
#include "unification/statements.h"

#include "base/string_table.h"
#include "base/texts.h"
#include "base/utf.h"

#include <algorithm>
#include <string>

std::wstring PrintableKey(std::wstring_view key) {
    std::wstring text;
    for (const wchar_t c : key.substr(0, 40)) {
        text += c >= L' ' && c < 0x7F ? c : L'?';
    }
    return key.size() > 40 ? text + L"..." : text;
}

EKeyRefused::EKeyRefused(std::wstring_view key)
    : Exception(Utf8Of(LoadText(IDS_KEY_REFUSED, {PrintableKey(key)}))), key_(key) {}

bool IsIntegerKey(std::wstring_view key) {
    const bool negative = !key.empty() && key.front() == L'-';
    if (negative) {
        key.remove_prefix(1);
    }
    if (key.empty() ||
        !std::ranges::all_of(key, [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        return false;
    }
    if (key.front() == L'0') {
        return key.size() == 1 && !negative;
    }
    // Digit strings of one length compare as their numbers.
    const std::wstring_view largest = negative ? L"9223372036854775808" : L"9223372036854775807";
    return key.size() < largest.size() || (key.size() == largest.size() && key <= largest);
}

bool IsPlainName(std::wstring_view name) {
    const auto letter = [](wchar_t c) {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
    };
    return !name.empty() && name.size() <= 64 && letter(name.front()) &&
           std::ranges::all_of(
               name, [&](wchar_t c) { return letter(c) || (c >= L'0' && c <= L'9') || c == L'_'; });
}

void CheckIntegerKey(std::wstring_view key) {
    if (!IsIntegerKey(key)) {
        throw EKeyRefused(key);
    }
}

std::wstring FreedKeyList(const std::vector<std::wstring>& keys) {
    if (keys.empty()) {
        throw Exception(Utf8Of(LoadText(IDS_NOTHING_TO_FREE)));
    }
    std::wstring list = L"(";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        list += (i == 0 ? L"" : L", ") + keys[i];
    }
    return list + L")";
}

std::wstring RepointStatement(const LinkUpdate& link, std::wstring_view survivorKey,
                              std::wstring_view freedKeyList) {
    std::wstring statement(link.SetClause);
    statement += survivorKey;
    statement += link.WhereClause;
    statement += freedKeyList;
    return statement;
}

std::wstring DeleteStatement(const AuxTableDescriptor& table, std::wstring_view freedKeyList) {
    return std::wstring(table.DeleteStatement) + std::wstring(freedKeyList);
}
