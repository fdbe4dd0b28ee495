#pragma once

// The program's texts from its string table, which each program carries among its resources.
#include <string>

// The text with that identifier; empty when the table has none.
std::wstring LoadText(unsigned id);
