// The check that a folder's name fits the ANSI code page before the 8-bit Jet driver gets it,
// and the refusal that names the folder when it does not.
#include "catalogue/code_page.h"

#include "base/text.h"
#include "base/texts.h"
#include "catalogue/database_error.h"

#include <windows.h>

#include <string>

namespace {

// True when the text comes back unchanged from the ANSI code page, with no best-fit letter.
bool FitsAnsiCodePage(const std::wstring& text) {
    if (text.empty()) {
        return true;
    }
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0, nullptr, &lost);
    if (size <= 0 || lost) {
        return false;
    }
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                        ansi.data(), size, nullptr, nullptr);
    std::wstring back(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, back.data(),
                                           static_cast<int>(back.size()));
    return length == static_cast<int>(text.size()) && back == text;
}

} // namespace

void CheckPathFitsCodePage(const std::wstring& file, std::wstring_view driver) {
    if (FitsAnsiCodePage(file)) {
        return;
    }
    const std::wstring folder = file.substr(0, file.find_last_of(L'\\'));
    throw EDatabaseError("cnVarno",
                         Utf8FromWide(LoadText(IDS_FOLDER_OUTSIDE_CODE_PAGE,
                                               {driver, folder, std::to_wstring(GetACP())})));
}
