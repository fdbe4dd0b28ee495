#pragma once

#include "base/exception.h"
#include "catalogue/aux_tables.h"

#include <string>
#include <string_view>
#include <vector>

// A key as the catalogue's integer keys are written: an optional minus sign and decimal digits,
// no leading zero ("0" alone; no "-0"), no plus sign, no blank, within 64 bits. Only such a key
// may go into a statement: the engine reads "05" as 5, and a key held as the text "05" would
// then name the value whose key is 5.
bool IsIntegerKey(std::wstring_view key);

// A name that goes into a statement as it is: ASCII letters, digits and underscores, a letter
// first, at most 64 of them.
bool IsPlainName(std::wstring_view name);

// A key as an error message names it: its first 40 characters, each outside printable ASCII
// shown as "?".
std::wstring PrintableKey(std::wstring_view key);

// A key that may not go into a statement: the merge stops before its first one.
class EKeyRefused : public Exception {
public:
    explicit EKeyRefused(std::wstring_view key);
    const std::wstring& Key() const { return key_; }

private:
    std::wstring key_;
};

// Throws EKeyRefused when the key is not an integer key.
void CheckIntegerKey(std::wstring_view key);

// "(" + the keys separated by ", " + ")"; at least one key. Throws when there is none.
std::wstring FreedKeyList(const std::vector<std::wstring>& keys);

// SetClause, survivor key, WhereClause, freed-key list.
std::wstring RepointStatement(const LinkUpdate& link, std::wstring_view survivorKey,
                              std::wstring_view freedKeyList);

// DeleteStatement, freed-key list.
std::wstring DeleteStatement(const AuxTableDescriptor& table, std::wstring_view freedKeyList);
