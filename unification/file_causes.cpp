// The wizard's words for the system's refusals of a file.
#include "unification/file_causes.h"

#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/odbc.h"

namespace {

// The string-table text for a cause the wizard knows, or 0.
unsigned KnownCause(DWORD systemError) {
    switch (systemError) {
    case ERROR_ACCESS_DENIED:
        return IDS_CAUSE_ACCESS_DENIED;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return IDS_CAUSE_DISK_FULL;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return IDS_CAUSE_IN_USE;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return IDS_CAUSE_PATH_NOT_FOUND;
    case ERROR_FILENAME_EXCED_RANGE:
        return IDS_CAUSE_NAME_TOO_LONG;
    default:
        return 0;
    }
}

} // namespace

std::wstring CauseText(DWORD systemError) {
    if (systemError == 0) {
        return {};
    }
    if (const unsigned known = KnownCause(systemError)) {
        return LoadText(known);
    }
    return LoadText(IDS_CAUSE_OTHER,
                    {WideFromUtf8(SystemMessage(static_cast<HRESULT>(systemError))),
                     std::to_wstring(systemError)});
}
