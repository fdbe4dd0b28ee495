// ODBC handles that free themselves, the check of every ODBC result, and the messages of a
// driver's diagnostic and of a system code.
#include "catalogue/odbc.h"

#include "base/text.h"
#include "base/texts.h"
#include "catalogue/database_error.h"

#include <algorithm>
#include <cwchar>
#include <vector>

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    if (SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
        return;
    }
    if (type == SQL_HANDLE_ENV) {
        // No handle to ask for a diagnostic: the driver manager is missing or refuses to work.
        throw EOleException(Utf8FromWide(LoadText(IDS_NO_DRIVER_MANAGER)), E_FAIL, "ODBC");
    }
    throw EOleException(SystemMessage(E_OUTOFMEMORY), E_OUTOFMEMORY, "ODBC");
}

OdbcHandle::~OdbcHandle() {
    SQLFreeHandle(type_, handle_);
}

void CheckOdbc(SQLRETURN result, const OdbcHandle& handle) {
    if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA) {
        return;
    }
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    // The text's length first, so that a long engine message arrives whole; a driver may still
    // answer with a longer text than it announced, so ask again until the buffer holds it.
    SQLSMALLINT length = 0;
    SQLRETURN diag =
        SQLGetDiagRecW(handle.type(), handle.get(), 1, state, &native, nullptr, 0, &length);
    constexpr std::size_t longest = 0x7FFF; // what a SQLSMALLINT can announce
    std::vector<SQLWCHAR> text;
    while (SQL_SUCCEEDED(diag) && text.size() <= static_cast<std::size_t>(length) &&
           text.size() < longest) {
        text.assign(std::min(static_cast<std::size_t>(length) + 1, longest), 0);
        diag = SQLGetDiagRecW(handle.type(), handle.get(), 1, state, &native, text.data(),
                              static_cast<SQLSMALLINT>(text.size()), &length);
    }
    if (!SQL_SUCCEEDED(diag)) {
        // No diagnostic at all: an unspecified failure.
        throw EOleException(SystemMessage(E_FAIL), E_FAIL, "ODBC");
    }
    const std::wstring sqlState(reinterpret_cast<wchar_t*>(state));
    throw EOleException(EngineMessage(reinterpret_cast<wchar_t*>(text.data()), native), native,
                        Utf8FromWide(sqlState));
}

namespace {

std::wstring Trimmed(std::wstring message) {
    while (!message.empty() && (message.back() <= L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    return message;
}

std::string OleError(std::int32_t code) {
    wchar_t digits[9];
    std::swprintf(digits, 9, L"%.8x", static_cast<unsigned>(code));
    return Utf8FromWide(LoadText(IDS_OLE_ERROR, {digits}));
}

} // namespace

std::string EngineMessage(const std::wstring& diagnostic, std::int32_t nativeCode) {
    const std::wstring message = Trimmed(diagnostic);
    return message.empty() ? OleError(nativeCode) : Utf8FromWide(message);
}

std::string SystemMessage(HRESULT code) {
    wchar_t* system = nullptr;
    if (FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&system), 0,
                       nullptr) == 0) {
        return OleError(code);
    }
    const std::wstring message = Trimmed(system);
    LocalFree(system);
    return message.empty() ? OleError(code) : Utf8FromWide(message);
}
