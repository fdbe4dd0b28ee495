// Building the OLE DB connection text of the catalogue from its seven pieces, and reading
// its attributes back as a provider reads them.
#include "catalogue/connection_text.h"

#include "base/texts.h"
#include "base/utf.h"
#include "catalogue/database_error.h"
#include "catalogue/enclose.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr std::wstring_view providerKey = L"Provider";
constexpr std::wstring_view passwordKey = L"Jet OLEDB:Database Password";
constexpr std::wstring_view userKey = L"User ID";
constexpr std::wstring_view dataSourceKey = L"Data Source";

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

bool NeedsQuotes(std::wstring_view value) {
    if (value.empty()) {
        return false;
    }
    return IsBlank(value.front()) || IsBlank(value.back()) ||
           value.find_first_of(L";=\"'{}") != std::wstring_view::npos;
}

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameKey(std::wstring_view a, std::wstring_view b) {
    return std::ranges::equal(
        a, b, [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

[[noreturn]] void Malformed() {
    throw EDatabaseError("cnVarno", Utf8Of(LoadText(IDS_CONNECTION_TEXT_MALFORMED)));
}

// Reads one key at pos, where "==" stands for a literal "=". Leaves pos after the "=".
std::wstring ReadKey(std::wstring_view text, std::size_t& pos) {
    std::wstring key;
    while (pos < text.size()) {
        if (text[pos] == L'=') {
            if (pos + 1 < text.size() && text[pos + 1] == L'=') {
                key += L'=';
                pos += 2;
                continue;
            }
            ++pos;
            return std::wstring(Trim(key));
        }
        if (text[pos] == L';') {
            Malformed();
        }
        key += text[pos++];
    }
    Malformed();
}

// Reads one value at pos, quoted or plain. Leaves pos after the ";" that ends it, or at the end.
// Any value may be the password.
SecretText ReadValue(std::wstring_view text, std::size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    SecretText value = NewSecretText(32);
    if (pos < text.size() && (text[pos] == L'"' || text[pos] == L'\'')) {
        const wchar_t quote = text[pos++];
        for (;;) {
            if (pos >= text.size()) {
                Malformed();
            }
            if (text[pos] == quote) {
                if (pos + 1 < text.size() && text[pos + 1] == quote) {
                    value += quote;
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            value += text[pos++];
        }
        while (pos < text.size() && IsBlank(text[pos])) {
            ++pos;
        }
        if (pos < text.size() && text[pos] != L';') {
            Malformed();
        }
    } else {
        const std::size_t end = std::min(text.find(L';', pos), text.size());
        value = Trim(text.substr(pos, end - pos));
        pos = end;
    }
    if (pos < text.size()) {
        ++pos; // the ";"
    }
    return value;
}

template <typename Text> void AppendConnectionValue(Text& out, std::wstring_view value) {
    if (NeedsQuotes(value)) {
        AppendEnclosed(out, value, L'"', L'"');
    } else {
        out += value;
    }
}

} // namespace

std::wstring QuoteConnectionValue(std::wstring_view value) {
    std::wstring quoted;
    AppendConnectionValue(quoted, value);
    return quoted;
}

SecretText BuildConnectionText(std::wstring_view password, std::wstring_view dataPath) {
    std::wstring dataSource(dataPath);
    dataSource += L"\\varno.mdb";
    SecretText text = NewSecretText(256);
    text += L"Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=";
    AppendConnectionValue(text, password);
    text += L";User ID=Admin;Data Source=";
    AppendConnectionValue(text, dataSource);
    return text;
}

ConnectionAttributes ParseConnectionText(std::wstring_view text) {
    ConnectionAttributes attributes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(L';', pos), text.size());
        if (Trim(text.substr(pos, end - pos)).empty()) {
            pos = end + 1; // an empty attribute
            continue;
        }
        const std::wstring key = ReadKey(text, pos);
        SecretText value = ReadValue(text, pos);
        if (SameKey(key, providerKey)) {
            attributes.provider = std::wstring_view(value);
        } else if (SameKey(key, passwordKey)) {
            attributes.password = std::move(value);
        } else if (SameKey(key, userKey)) {
            attributes.user = std::wstring_view(value);
        } else if (SameKey(key, dataSourceKey)) {
            attributes.dataSource = std::wstring_view(value);
        }
    }
    return attributes;
}
