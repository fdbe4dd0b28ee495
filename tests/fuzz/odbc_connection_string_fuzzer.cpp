// The ODBC string read back by the ODBC grammar names exactly the driver, file, user and password
// it was built from; the SQLite form is plain ASCII.
#include "catalogue/odbc_connection_string.h"
#include "tests/fuzz/fuzz_text.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

// The attributes of an ODBC connection string: key=value pairs separated by ";", a value in
// braces running to the first "}" that is not doubled.
std::map<std::wstring, std::wstring> Attributes(const std::wstring& text) {
    std::map<std::wstring, std::wstring> attributes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t equals = text.find(L'=', pos);
        if (equals == std::wstring::npos) {
            std::abort();
        }
        const std::wstring key = text.substr(pos, equals - pos);
        std::wstring value;
        pos = equals + 1;
        if (pos < text.size() && text[pos] == L'{') {
            for (++pos;; ++pos) {
                if (pos >= text.size()) {
                    std::abort();
                }
                if (text[pos] == L'}') {
                    if (pos + 1 < text.size() && text[pos + 1] == L'}') {
                        value += L'}';
                        ++pos;
                        continue;
                    }
                    ++pos;
                    break;
                }
                value += text[pos];
            }
        } else {
            const std::size_t end = std::min(text.find(L';', pos), text.size());
            value = text.substr(pos, end - pos);
            pos = end;
        }
        if (pos < text.size() && text[pos++] != L';') {
            std::abort();
        }
        if (attributes.count(key) != 0) {
            std::abort(); // no value may add an attribute twice
        }
        attributes[key] = value;
    }
    return attributes;
}

// The attributes of the string for these pieces; aborts unless they are exactly the ones expected.
void Check(const std::vector<std::wstring>& p, CatalogueAccess access) {
    const bool readOnly = access == CatalogueAccess::ReadOnly;
    const std::wstring text(
        std::wstring_view(BuildOdbcConnectionString(p[0], p[1], p[2], p[3], access)));
    auto attributes = Attributes(text);
    if (attributes[L"Driver"] != p[0]) {
        std::abort();
    }
    if (IsSqliteDriver(p[0])) {
        for (wchar_t c : text.substr(text.find(L"Database="))) {
            if (c < 0x20 || c > 0x7E) {
                std::abort();
            }
        }
        if (attributes[L"Database"] != SqliteFileName(p[1]) + (readOnly ? L"?mode=ro" : L"") ||
            attributes[L"NoCreat"] != L"1" || attributes[L"StepAPI"] != L"1" ||
            attributes[L"Timeout"] != std::to_wstring(sqliteLockWaitMs) || attributes.size() != 5) {
            std::abort();
        }
    } else if (attributes[L"DBQ"] != p[1] || attributes[L"UID"] != p[2] ||
               attributes[L"PWD"] != p[3] || (readOnly && attributes[L"ReadOnly"] != L"1") ||
               attributes.size() != (readOnly ? 5u : 4u)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto p = WidePieces(data, size, 4);
    Check(p, CatalogueAccess::ReadWrite);
    Check(p, CatalogueAccess::ReadOnly);
    return 0;
}
