#pragma once

#include <string>
#include <string_view>

// The names of the copies of the catalogue that the wizard makes: "varno 2026-12-24 10.15.03.mdb",
// the local date and time of the copy, so that their names sort as their ages. A copy being
// written has a working name of its own, "~varno 2026-12-24 10.15.03.tmp", which neither the
// keeping of copies nor a librarian takes for a copy; it gets the copy's name only once whole.

struct CopyTime {
    int year, month, day, hour, minute, second;
};

std::wstring CopyName(const CopyTime& time);

// True only for a name that CopyName could have given.
bool IsCopyName(std::wstring_view name);

std::wstring PartialCopyName(const CopyTime& time);

// True only for a name that PartialCopyName could have given.
bool IsPartialCopyName(std::wstring_view name);
