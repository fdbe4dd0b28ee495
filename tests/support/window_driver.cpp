// Driving the wizard's window with sent and posted messages: clicks, double clicks at list and
// grid rows, keys and access keys; and its boxes, real ones found and answered, or recorded.
#include "tests/support/window_driver.h"

#include "wizard/application.h"

#include <commctrl.h>

#include <iterator>

namespace {

void PostMouse(HWND window, POINT point, bool twice) {
    const LPARAM where = MAKELPARAM(point.x, point.y);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
    if (twice) {
        PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
        PostMessageW(window, WM_LBUTTONUP, 0, where);
    }
}

void MouseAt(HWND dialog, HWND window, POINT point, bool twice) {
    PostMouse(window, point, twice);
    Pump(dialog);
}

POINT Middle(const RECT& area) {
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

} // namespace

void Pump(HWND dialog) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            continue;
        }
        if (dialog != nullptr && IsWindow(dialog) && IsDialogMessageW(dialog, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Click(HWND dialog, const Control& control) {
    RECT area;
    GetClientRect(control.Handle(), &area);
    MouseAt(dialog, control.Handle(), Middle(area), false);
}

void DoubleClickItem(HWND dialog, const ListBox& list, int index) {
    RECT area;
    if (index < list.Count()) {
        SendMessageW(list.Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&area));
    } else {
        GetClientRect(list.Handle(), &area);
        area.top = area.bottom - 4;
    }
    MouseAt(dialog, list.Handle(), Middle(area), true);
}

void DoubleClickRow(HWND dialog, const DataGrid& grid, int row) {
    PostDoubleClickRow(grid, row);
    Pump(dialog);
}

void PostDoubleClickRow(const DataGrid& grid, int row) {
    RECT area;
    const int rows = ListView_GetItemCount(grid.Handle());
    if (row < rows) {
        ListView_EnsureVisible(grid.Handle(), row, FALSE);
        ListView_GetItemRect(grid.Handle(), row, &area, LVIR_BOUNDS);
        area.left += 20; // beside the indicator
        area.right = area.left + 20;
    } else {
        GetClientRect(grid.Handle(), &area);
        area.top = area.bottom - 4;
    }
    PostMouse(grid.Handle(), Middle(area), true);
}

void PressKey(HWND dialog, WORD key) {
    const HWND focus = GetFocus() != nullptr ? GetFocus() : dialog;
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    Pump(dialog);
}

void PressAltKey(HWND dialog, wchar_t letter) {
    const HWND focus = GetFocus() != nullptr ? GetFocus() : dialog;
    const LPARAM altDown = 1 | (1 << 29);
    PostMessageW(focus, WM_SYSKEYDOWN, VK_MENU, altDown);
    PostMessageW(focus, WM_SYSKEYDOWN, static_cast<WPARAM>(towupper(letter)), altDown);
    PostMessageW(focus, WM_SYSCHAR, letter, altDown);
    PostMessageW(focus, WM_SYSKEYUP, static_cast<WPARAM>(towupper(letter)), altDown | 0xC0000000);
    PostMessageW(focus, WM_KEYUP, VK_MENU, 0xC0000001);
    Pump(dialog);
}

namespace {

BOOL CALLBACK CollectBox(HWND window, LPARAM boxes) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
    }
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND window, LPARAM text) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"Static") {
        const int length = GetWindowTextLengthW(window);
        std::wstring part(length + 1, L'\0');
        part.resize(GetWindowTextW(window, part.data(), length + 1));
        *reinterpret_cast<std::wstring*>(text) += part;
    }
    return TRUE;
}

} // namespace

void PostClick(HWND window) {
    RECT area;
    GetClientRect(window, &area);
    PostMouse(window, Middle(area), false);
}

std::wstring TextOf(const Control& control) {
    wchar_t text[128] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(control.Handle(), WM_GETTEXT, std::size(text),
                        reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 1000, &length);
    return text;
}

bool TextComes(const Control& control, const std::wstring& text) {
    for (int i = 0; i < 40; ++i) {
        if (TextOf(control) == text) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

std::vector<HWND> OpenBoxes(DWORD thread) {
    std::vector<HWND> boxes;
    EnumThreadWindows(thread, CollectBox, reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

RealBoxes::RealBoxes(std::function<void(HWND box)> whileOpen)
    : thread_(GetCurrentThreadId()), whileOpen_(std::move(whileOpen)) {
    Application.AnswerBoxesWith(nullptr);
    answerer_ = std::thread([this] { Answer(); });
}

RealBoxes::~RealBoxes() {
    stop_ = true;
    answerer_.join();
}

std::vector<std::wstring> RealBoxes::Texts() const {
    const std::lock_guard lock(mutex_);
    return texts_;
}

void RealBoxes::Answer() {
    while (!stop_) {
        const std::vector<HWND> boxes = OpenBoxes(thread_);
        if (boxes.empty()) {
            Sleep(10);
            continue;
        }
        // The newest first: a box over another is answered before the one below.
        const HWND box = boxes.front();
        std::wstring text;
        EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
        {
            const std::lock_guard lock(mutex_);
            texts_.push_back(text);
        }
        if (whileOpen_) {
            whileOpen_(box);
        }
        // Answered, the box is hidden at once, even while a box over it keeps it in place.
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    }
}

BoxRecorder::BoxRecorder() {
    Application.AnswerBoxesWith(
        [this](const std::string& text, const std::string& caption, UINT flags) {
            boxes.push_back({text, caption, flags});
            return IDOK;
        });
}

BoxRecorder::~BoxRecorder() {
    Application.AnswerBoxesWith(nullptr);
}
