// Keys that pass the check give statements whose only text besides the fixed texts is digits,
// minus signs, commas, blanks and the two parentheses; any other key is refused.
#include "base/exception.h"
#include "tests/fuzz/fuzz_text.h"
#include "unification/statements.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pieces = WidePieces(data, size, 8);
    std::vector<std::wstring> keys;
    for (const std::wstring& key : pieces) {
        try {
            CheckIntegerKey(key);
            keys.push_back(key);
        } catch (const Exception&) {
            if (IsIntegerKey(key)) {
                std::abort();
            }
        }
    }
    if (keys.empty()) {
        return 0;
    }
    const std::wstring list = FreedKeyList(keys);
    const LinkUpdate& link = AuxTable(TableIndex::Autores).LinkUpdates[0];
    const std::wstring statement = RepointStatement(link, keys[0], list);
    const std::wstring added =
        statement.substr(link.SetClause.size()).erase(keys[0].size(), link.WhereClause.size());
    if (!statement.starts_with(link.SetClause) ||
        added.find_first_not_of(L"0123456789-(), ") != std::wstring::npos ||
        !list.starts_with(L"(") || !list.ends_with(L")")) {
        std::abort();
    }
    return 0;
}
