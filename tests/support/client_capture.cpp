// A window's client area drawn into a 32-bit bitmap, top row first, read pixel by pixel.
#include "tests/support/client_capture.h"

ClientCapture::ClientCapture(HWND window) {
    GetClientRect(window, &area_);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = area_.right;
    info.bmiHeader.biHeight = -area_.bottom; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<const std::uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_),
                 PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
}

ClientCapture::~ClientCapture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF ClientCapture::At(POINT point) const {
    if (point.x < 0 || point.y < 0 || point.x >= area_.right || point.y >= area_.bottom) {
        return CLR_INVALID;
    }
    const std::uint32_t pixel = bits_[point.y * area_.right + point.x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
