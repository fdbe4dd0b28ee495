// The ODBC connection string for the catalogue's driver: the Jet driver's attributes, or the
// SQLite driver's percent-encoded file name in plain ASCII.
#include "catalogue/odbc_connection_string.h"

#include "base/utf.h"
#include "catalogue/enclose.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

// UTF-8 of a wide text; a lone surrogate, which has no UTF-8, becomes U+FFFD.
std::string Utf8(std::wstring_view text) {
    std::string out;
    ForEachCodePoint(text, [&](char32_t c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        PutUtf8(c, [&](char byte) { out += byte; });
    });
    return out;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

template <typename Text> void AppendOdbcValue(Text& out, std::wstring_view value) {
    const bool plain = value.empty() || (value.front() != L' ' && value.back() != L' ' &&
                                         value.find_first_of(L";{}=") == std::wstring_view::npos);
    if (plain) {
        out += value;
    } else {
        AppendEnclosed(out, value, L'{', L'}');
    }
}

} // namespace

bool IsSqliteDriver(std::wstring_view driver) {
    std::wstring lower(driver);
    std::ranges::transform(lower, lower.begin(), [](wchar_t c) { return std::towlower(c); });
    return lower.find(L"sqlite") != std::wstring::npos;
}

std::wstring BraceOdbcValue(std::wstring_view value) {
    std::wstring braced;
    AppendOdbcValue(braced, value);
    return braced;
}

std::wstring SqliteFileName(std::wstring_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::wstring name = L"file:";
    for (unsigned char c : Utf8(path)) {
        if (IsUnreserved(c)) {
            name += static_cast<wchar_t>(c);
        } else {
            name += L'%';
            name += static_cast<wchar_t>(hex[c >> 4]);
            name += static_cast<wchar_t>(hex[c & 0x0F]);
        }
    }
    return name;
}

SecretText BuildOdbcConnectionString(std::wstring_view driver, std::wstring_view file,
                                     std::wstring_view user, std::wstring_view password,
                                     CatalogueAccess access) {
    const bool readOnly = access != CatalogueAccess::ReadWrite;
    SecretText text = NewSecretText(256);
    // The driver's name always goes in braces: it holds blanks and parentheses.
    text += L"Driver=";
    AppendEnclosed(text, driver, L'{', L'}');
    text += L";";
    if (IsSqliteDriver(driver)) {
        text += L"Database=";
        text += SqliteFileName(file);
        if (readOnly) {
            text += L"?mode=ro";
        }
        if (access == CatalogueAccess::ReadOnlyFileAlone) {
            text += L"&immutable=1";
        }
        text += L";NoCreat=1;StepAPI=1;Timeout=";
        text += std::to_wstring(sqliteLockWaitMs);
        return text;
    }
    text += L"DBQ=";
    AppendOdbcValue(text, file);
    text += L";UID=";
    AppendOdbcValue(text, user);
    text += L";PWD=";
    AppendOdbcValue(text, password);
    if (readOnly) {
        text += L";ReadOnly=1";
    }
    return text;
}
