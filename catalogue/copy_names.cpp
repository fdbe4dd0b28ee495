// The dated names of the catalogue's copies, made and recognised.
#include "catalogue/copy_names.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr std::wstring_view pattern = L"varno 0000-00-00 00.00.00.mdb";

} // namespace

std::wstring CopyName(const CopyTime& time) {
    wchar_t name[64];
    std::swprintf(name, std::size(name), L"varno %04d-%02d-%02d %02d.%02d.%02d.mdb", time.year,
                  time.month, time.day, time.hour, time.minute, time.second);
    return name;
}

bool IsCopyName(std::wstring_view name) {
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
