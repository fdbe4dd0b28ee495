// The dated names of the catalogue's copies, made and recognised.
#include "catalogue/copy_names.h"

#include <cwchar>
#include <iterator>

namespace {

// A 0 stands for any digit.
constexpr std::wstring_view copyPattern = L"varno 0000-00-00 00.00.00.mdb";
constexpr std::wstring_view partialPattern = L"~varno 0000-00-00 00.00.00.tmp";

std::wstring Named(const wchar_t* format, const CopyTime& time) {
    wchar_t name[64];
    std::swprintf(name, std::size(name), format, time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return name;
}

bool Matches(std::wstring_view name, std::wstring_view pattern) {
    if (name.size() != pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool digit = name[i] >= L'0' && name[i] <= L'9';
        if (pattern[i] == L'0' ? !digit : name[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::wstring CopyName(const CopyTime& time) {
    return Named(L"varno %04d-%02d-%02d %02d.%02d.%02d.mdb", time);
}

bool IsCopyName(std::wstring_view name) {
    return Matches(name, copyPattern);
}

std::wstring PartialCopyName(const CopyTime& time) {
    return Named(L"~varno %04d-%02d-%02d %02d.%02d.%02d.tmp", time);
}

bool IsPartialCopyName(std::wstring_view name) {
    return Matches(name, partialPattern);
}
