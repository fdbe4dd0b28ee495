#pragma once

#include <windows.h>

// The least a Win32 program does with a window: registers its class, creates it 478 x 404 with
// as many plain child windows as asked, shows it as asked and runs its message loop until it is
// closed. The start-up benchmark's reference programs, and the tests' stand-in for another maker's
// program, are this and little more.
inline LRESULT CALLBACK OneWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Child windows of a class of their own that only erase themselves, side by side in rows, all
// visible before their parent is shown, as the wizard's controls are.
inline void CreatePlainChildren(HINSTANCE instance, HWND parent, int count) {
    WNDCLASSW childClass{};
    childClass.lpfnWndProc = DefWindowProcW;
    childClass.hInstance = instance;
    childClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    childClass.lpszClassName = L"PlainChild";
    RegisterClassW(&childClass);
    constexpr int perRow = 4;
    for (int i = 0; i < count; ++i) {
        CreateWindowW(L"PlainChild", L"", WS_CHILD | WS_VISIBLE, 8 + i % perRow * 112,
                      8 + i / perRow * 28, 104, 20, parent, nullptr, instance, nullptr);
    }
}

inline int RunOneWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* caption,
                        int show, int childWindows = 0) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = OneWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowW(className, caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                      CW_USEDEFAULT, 478, 404, nullptr, nullptr, instance, nullptr);
    CreatePlainChildren(instance, window, childWindows);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
