#pragma once

// The program's texts from its string table, which each program carries among its resources.
#include <initializer_list>
#include <string>
#include <string_view>

// The text with that identifier; empty when the table has none.
std::wstring LoadText(unsigned id);
// The text with each "%s" in it replaced by the next of the parts, whatever their length.
std::wstring LoadText(unsigned id, std::initializer_list<std::wstring_view> parts);
