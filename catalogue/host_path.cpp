// A Windows path as the host sees it, through Wine's wine_get_unix_file_name looked up at run
// time; on Windows, where that function is absent, the path as it stands.
#include "catalogue/host_path.h"

#include "base/text.h"

#include <windows.h>

std::wstring HostPath(const std::wstring& windowsPath) {
    using Convert = char*(CDECL*)(const wchar_t*);
    // Only Wine's kernel32 has it.
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (convert == nullptr) {
        return windowsPath;
    }
    char* unixPath = convert(windowsPath.c_str());
    if (unixPath == nullptr) {
        return windowsPath;
    }
    std::wstring path = WideFromUtf8(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return path;
}
