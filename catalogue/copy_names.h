#pragma once

#include <string>
#include <string_view>

// The names of the copies of the catalogue that the wizard makes: "varno 2026-12-24 10.15.03.mdb",
// the local date and time of the copy, so that their names sort as their ages.

struct CopyTime {
    int year, month, day, hour, minute, second;
};

std::wstring CopyName(const CopyTime& time);

// True only for a name that CopyName could have given.
bool IsCopyName(std::wstring_view name);
