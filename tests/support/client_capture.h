#pragma once

#include <windows.h>

#include <cstdint>

// What a window draws of its client area, read back through WM_PRINTCLIENT into a bitmap of its
// own: works under the null graphics driver too, where nothing reaches the screen.
class ClientCapture {
public:
    explicit ClientCapture(HWND window);
    ~ClientCapture();
    ClientCapture(const ClientCapture&) = delete;
    ClientCapture& operator=(const ClientCapture&) = delete;
    // The colour at a point of the client area; CLR_INVALID outside it.
    COLORREF At(POINT point) const;

private:
    RECT area_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    const std::uint32_t* bits_ = nullptr;
};
