#pragma once

#include <windows.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>
#include <string_view>

// An ODBC handle that frees itself. Throws EOleException when the handle cannot be allocated: for
// the environment, the driver manager is missing or refuses to work.
class OdbcHandle {
public:
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~OdbcHandle();
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// A text as ODBC takes it. ODBC's W functions declare their input texts writable; they never
// write them.
inline SQLWCHAR* Sql(std::wstring_view text) {
    return reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(text.data()));
}

// Throws EOleException from the handle's first diagnostic unless result is a success.
// SQL_NO_DATA counts as a success: a change that touched no row is not a failure.
void CheckOdbc(SQLRETURN result, const OdbcHandle& handle);

// The message of a driver's diagnostic: its text without trailing blanks, control characters and
// full stops; without text, "OLE error %.8x" with the driver's native code, which is the driver's
// own and no system code.
std::string EngineMessage(const std::wstring& diagnostic, std::int32_t nativeCode);

// The message of a failure known only by a system code (an HRESULT): the system's text for it,
// trimmed alike; failing that, "OLE error %.8x".
std::string SystemMessage(HRESULT code);
