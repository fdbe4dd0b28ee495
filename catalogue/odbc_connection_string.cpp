#include "catalogue/odbc_connection_string.h"

#include "catalogue/enclose.h"

#include <algorithm>
#include <cwctype>

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-8 of a wide text: UTF-16 where wchar_t has 16 bits (Windows), UTF-32 elsewhere.
// A lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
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
        text += L";NoCreat=1;StepAPI=1";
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
