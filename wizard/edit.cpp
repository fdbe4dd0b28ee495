// The edit control: its text, its change event, and the marks it draws over its own text: the
// spaces a reader would not see, "(vacío)" for an empty value, and a tip that says what the marks
// are. The edit's text is never changed for them.
#include "wizard/controls.h"

#include "wizard/blank_marks.h"
#include "wizard/contrast.h"

#include "base/texts.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR markingId = 2;

// Where a character of the edit starts, in its client area.
POINT PositionOf(HWND edit, std::size_t character) {
    const LRESULT position = SendMessageW(edit, EM_POSFROMCHAR, character, 0);
    return {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}

struct TextMetrics {
    int ascent, spaceWidth;
};

TextMetrics MetricsOf(HDC dc) {
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SIZE space{};
    GetTextExtentPoint32W(dc, L" ", 1, &space);
    return {metrics.tmAscent, space.cx};
}

} // namespace

DWORD Edit::Style(ControlOption options) const {
    return ES_AUTOHSCROLL | (Has(options, ControlOption::ReadOnly) ? ES_READONLY : 0);
}

void Edit::SetText(std::wstring_view text) {
    if (Text() != text) {
        WriteText(text);
    } else if (holdsValue_) {
        // What holdsValue says may have changed with the same text.
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

void Edit::Command(WORD code) {
    if (code == EN_CHANGE && holdsValue_) {
        UpdateTip();
    }
    if (code == EN_CHANGE && OnChange) {
        OnChange();
    }
}

void Edit::MarkBlanks(std::function<bool()> holdsValue) {
    holdsValue_ = std::move(holdsValue);
    SetWindowSubclass(Handle(), &Edit::MarkingProc, markingId, reinterpret_cast<DWORD_PTR>(this));
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 480);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    UpdateTip();
}

// One line for each marked run; none, and so no tip, for a text without them.
void Edit::UpdateTip() {
    const std::wstring text = Text();
    tipText_.clear();
    for (const BlankRun& run : MarkedBlanks(text)) {
        tipText_ += (tipText_.empty() ? L"" : L"\r\n") + BlankRunText(run);
    }
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
    tool.lpszText = tipText_.data();
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT CALLBACK Edit::MarkingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR self) {
    const auto& edit = *reinterpret_cast<const Edit*>(self);
    switch (message) {
    case WM_PAINT: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        // The caret is drawn by inverting: marks drawn under it would be inverted with it.
        HideCaret(window);
        const HDC dc = GetDC(window);
        edit.DrawMarks(dc);
        ReleaseDC(window, dc);
        ShowCaret(window);
        return result;
    }
    case WM_PRINTCLIENT: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        edit.DrawMarks(reinterpret_cast<HDC>(wParam));
        return result;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, &Edit::MarkingProc, markingId);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// A faint dot in the middle of each marked space in view, over the edit's own drawing.
void Edit::DrawMarks(HDC dc) const {
    const std::wstring text = Text();
    RECT area;
    SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const int saved = SaveDC(dc);
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const TextMetrics metrics = MetricsOf(dc);
    // For a single line, the first character in view; every character takes a pixel at least.
    const auto first =
        static_cast<std::size_t>(SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    const std::size_t shown = static_cast<std::size_t>(std::max<LONG>(area.right - area.left, 0));
    const HBRUSH brush = CreateSolidBrush(Blend(Colour(), TextColour(), 35));
    for (const BlankRun& run : MarkedBlanks(text, first, first + shown + 1)) {
        for (std::size_t i = std::max(run.start, first); i < run.start + run.length; ++i) {
            const POINT at = PositionOf(Handle(), i);
            if (at.x > area.right) {
                break;
            }
            const int centre = at.x + metrics.spaceWidth / 2;
            const int middle = at.y + metrics.ascent - metrics.ascent / 3;
            const RECT dot{centre - 1, middle - 1, centre + 1, middle + 1};
            FillRect(dc, &dot, brush);
        }
    }
    DeleteObject(brush);
    if (IsBlankValue(text) && holdsValue_()) {
        DrawEmptyNote(dc, text, area);
    }
    RestoreDC(dc, saved);
}

// "(vacío)" in grey after the value's spaces, if any.
void Edit::DrawEmptyNote(HDC dc, std::wstring_view text, const RECT& area) const {
    const TextMetrics metrics = MetricsOf(dc);
    const std::size_t spaces = std::min<std::size_t>(text.size(), 1000);
    const int x = (text.empty() ? area.left : PositionOf(Handle(), 0).x) +
                  static_cast<int>(spaces + (text.empty() ? 0 : 1)) * metrics.spaceWidth;
    const std::wstring note = LoadText(IDS_EMPTY_VALUE);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Blend(TextColour(), Colour(), 45));
    TextOutW(dc, x, area.top, note.c_str(), static_cast<int>(note.size()));
}
