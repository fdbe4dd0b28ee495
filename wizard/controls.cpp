// The control layer: creating controls from their placement, the containers' window
// procedure and colours, fonts, and each kind's few operations.
#include "wizard/controls.h"

#include "base/exception.h"
#include "base/text.h"
#include "base/texts.h"

#include <commctrl.h>

#include <algorithm>

namespace {

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

HFONT MakeFont(int height, int weight, const wchar_t* face) {
    return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

void PaintBevel(const Bevel& bevel, HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    DrawEdge(dc, &area, EDGE_ETCHED, bevel.LineEdge() == Bevel::Edge::Top ? BF_TOP : BF_BOTTOM);
    EndPaint(window, &paint);
}

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    Control* self = Control::FromHandle(window);
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return ContainerMessage(*self, window, message, wParam, lParam);
}

// The message of a window class that cannot be registered, or of a control that cannot be created:
// the string table's text with the class's name and the system's error code.
std::string ClassFailure(unsigned text, const wchar_t* name) {
    const DWORD code = GetLastError();
    return Utf8FromWide(LoadText(text, {name, std::to_wstring(code)}));
}

void Register(const wchar_t* name, HINSTANCE instance, HICON icon, HICON smallIcon) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ContainerProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.lpszClassName = name;
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    if (GetClassInfoExW(instance, name, &registered)) {
        if (registered.lpfnWndProc != ContainerProc) {
            throw Exception(ClassFailure(IDS_CLASS_TAKEN, name));
        }
        return;
    }
    if (RegisterClassExW(&windowClass) == 0) {
        throw Exception(ClassFailure(IDS_CLASS_REFUSED, name));
    }
}

struct IdSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND window, LPARAM search) {
    auto& wanted = *reinterpret_cast<IdSearch*>(search);
    if (GetDlgCtrlID(window) == wanted.id) {
        wanted.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

Control* ControlWithId(HWND window, int id) {
    IdSearch search{id, nullptr};
    EnumChildWindows(window, MatchId, reinterpret_cast<LPARAM>(&search));
    return Control::FromHandle(search.found);
}

void FocusSensibleControl(const Control& control) {
    const HWND window = GetAncestor(control.Handle(), GA_ROOT);
    // The first tab stop, as the dialog manager's Tab key finds it.
    HWND target = GetNextDlgTabItem(window, nullptr, FALSE);
    if (target != nullptr && !(GetWindowLongW(target, GWL_STYLE) & WS_TABSTOP)) {
        target = nullptr;
    }
    if (target == nullptr) {
        const LRESULT defaultId = SendMessageW(window, DM_GETDEFID, 0, 0);
        const Control* button =
            HIWORD(defaultId) == DC_HASDEFID ? ControlWithId(window, LOWORD(defaultId)) : nullptr;
        if (button != nullptr && IsWindowVisible(button->Handle()) && button->TakesInput()) {
            target = button->Handle();
        }
    }
    SetFocus(target != nullptr ? target : window);
}

HFONT FontOf(Font font) {
    // 8 points are 11 pixels and 12 points 16 pixels at 96 dots per inch.
    static const HFONT window = MakeFont(11, FW_NORMAL, L"MS Sans Serif");
    static const HFONT bold = MakeFont(11, FW_BOLD, L"MS Sans Serif");
    static const HFONT title = MakeFont(16, FW_BOLD, L"Arial");
    switch (font) {
    case Font::Bold:
        return bold;
    case Font::Title:
        return title;
    case Font::Window:
        break;
    }
    return window;
}

void RegisterControlClasses(HINSTANCE instance, HICON icon, HICON smallIcon) {
    for (const wchar_t* name :
         {L"TFormMain", L"TPanel", L"TBevel", L"TNotebook", L"TPage", L"TImage"}) {
        Register(name, instance, icon, smallIcon);
    }
}

LRESULT ContainerMessage(Control& self, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> result = self.OwnMessage(message, wParam, lParam)) {
        return *result;
    }
    switch (message) {
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(window, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, self.ColourBrush());
        return 1;
    }
    case WM_PAINT:
        if (const auto* bevel = dynamic_cast<const Bevel*>(&self)) {
            PaintBevel(*bevel, window);
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (Control* child = Control::FromHandle(reinterpret_cast<HWND>(lParam))) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, child->TextColour());
            SetBkColor(dc, child->Colour());
            return reinterpret_cast<LRESULT>(child->ColourBrush());
        }
        break;
    case WM_COMMAND:
        if (Control* child = Control::FromHandle(reinterpret_cast<HWND>(lParam))) {
            child->Command(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (Control* child = Control::FromHandle(header.hwndFrom)) {
            return child->Notify(header);
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

Control::~Control() {
    if (brush_ != nullptr) {
        DeleteObject(brush_);
    }
}

void Control::Create(Control* parent, const Placement& placement) {
    parent_ = parent;
    colour_ = placement.colour;
    if (Has(placement.options, ControlOption::Grey)) {
        textColour_ = GetSysColor(COLOR_GRAYTEXT);
    }
    const std::wstring text(placement.text);
    DWORD style = Style(placement.options);
    if (parent != nullptr) {
        style |= WS_CHILD;
    }
    if (!Has(placement.options, ControlOption::Hidden)) {
        style |= WS_VISIBLE;
    }
    if (Has(placement.options, ControlOption::Disabled)) {
        style |= WS_DISABLED;
    }
    if (Has(placement.options, ControlOption::TabStop)) {
        style |= WS_TABSTOP;
    }
    // Every child has an identifier of its own, which the dialog manager's messages carry.
    static int nextId = 100;
    const auto id =
        parent != nullptr ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)) : nullptr;
    // Standard controls carry the object in their user data; containers get it at WM_NCCREATE.
    handle_ = CreateWindowExW(ExStyle(placement.options), ClassName(), text.c_str(), style,
                              placement.x, placement.y, placement.width, placement.height,
                              parent != nullptr ? parent->Handle() : nullptr, id, Instance(), this);
    if (handle_ == nullptr) {
        throw Exception(ClassFailure(IDS_CONTROL_NOT_CREATED, ClassName()));
    }
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(placement.font)), FALSE);
    Created(placement);
}

void Control::SetEnabled(bool enabled) {
    const bool losesFocus = !enabled && HoldsFocus();
    EnableWindow(handle_, enabled);
    if (losesFocus) {
        FocusSensibleControl(*this);
    }
}

bool Control::HoldsFocus() const {
    const HWND focus = GetFocus();
    return focus != nullptr && (focus == handle_ || IsChild(handle_, focus));
}

bool Control::Enabled() const {
    return IsWindowEnabled(handle_) != FALSE;
}

bool Control::TakesInput() const {
    for (HWND window = handle_; window != nullptr && window != GetDesktopWindow();
         window = GetAncestor(window, GA_PARENT)) {
        if (!IsWindowEnabled(window)) {
            return false;
        }
    }
    return true;
}

void Control::WriteText(std::wstring_view text) {
    SetWindowTextW(handle_, std::wstring(text).c_str());
}

std::wstring Control::Text() const {
    std::wstring text(GetWindowTextLengthW(handle_) + 1, L'\0');
    text.resize(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size())));
    return text;
}

void Control::SetVisible(bool visible) {
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

void Control::SetColour(COLORREF colour) {
    colour_ = colour;
    Invalidate();
}

COLORREF Control::Colour() const {
    if (colour_) {
        return *colour_;
    }
    return parent_ != nullptr ? parent_->Colour() : GetSysColor(COLOR_BTNFACE);
}

HBRUSH Control::ColourBrush() {
    const COLORREF colour = Colour();
    if (brush_ == nullptr || brushColour_ != colour) {
        if (brush_ != nullptr) {
            DeleteObject(brush_);
        }
        brush_ = CreateSolidBrush(colour);
        brushColour_ = colour;
    }
    return brush_;
}

Control* Control::FromHandle(HWND handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Control*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

void Control::Invalidate() const {
    // Children take the container's colour: they are redrawn with it.
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

DWORD Label::Style(ControlOption options) const {
    DWORD style = SS_LEFT;
    if (!Has(options, ControlOption::Wrap)) {
        style = SS_LEFTNOWORDWRAP;
    }
    if (Has(options, ControlOption::NoPrefix)) {
        style |= SS_NOPREFIX;
    }
    return style;
}

void Label::Created(const Placement& placement) {
    autoSize_ = Has(placement.options, ControlOption::AutoSize);
    wraps_ = Has(placement.options, ControlOption::Wrap);
    noPrefix_ = Has(placement.options, ControlOption::NoPrefix);
    stacked_ = Has(placement.options, ControlOption::Stacked);
    layout_ = {placement.x, placement.y, placement.x + placement.width,
               placement.y + placement.height};
    // The window holds its text already: it is only sized to it.
    FitText(placement.text);
    Restack();
}

void Label::SetCaption(std::wstring_view text) {
    WriteText(text);
    FitText(text);
}

void Label::FitText(std::wstring_view text) {
    if (autoSize_) {
        const SIZE size = TextSize(text, 0);
        SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (wraps_) {
        FitHeight(text);
    }
}

void Label::FitHeight(std::wstring_view text) {
    RECT place;
    GetWindowRect(Handle(), &place);
    const int width = place.right - place.left;
    // An empty label takes no more room than the layout gives it, which may be none.
    const int needed = text.empty() ? 0 : static_cast<int>(TextSize(text, width).cy);
    const int height = std::max<int>(layout_.bottom - layout_.top, needed);
    if (height != place.bottom - place.top) {
        SetWindowPos(Handle(), nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Restack();
    }
}

void Label::Restack() const {
    if (!stacked_) {
        return;
    }
    const HWND container = GetParent(Handle());
    std::vector<const Label*> labels;
    for (HWND child = GetWindow(container, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (const auto* label = dynamic_cast<const Label*>(FromHandle(child));
            label != nullptr && label->stacked_) {
            labels.push_back(label);
        }
    }
    RECT room;
    GetClientRect(container, &room);
    for (const Label* label : labels) {
        int growth = 0;
        for (const Label* above : labels) {
            const RECT& a = above->layout_;
            const RECT& b = label->layout_;
            if (a.top < b.top && a.left < b.right && b.left < a.right) {
                RECT place;
                GetWindowRect(above->Handle(), &place);
                growth += (place.bottom - place.top) - (a.bottom - a.top);
            }
        }
        RECT place;
        GetWindowRect(label->Handle(), &place);
        const int height = place.bottom - place.top;
        const int top = std::max<int>(
            label->layout_.top, std::min<int>(label->layout_.top + growth, room.bottom - height));
        POINT at{place.left, place.top};
        ScreenToClient(container, &at);
        if (at.x == label->layout_.left && at.y == top) {
            continue;
        }
        SetWindowPos(label->Handle(), nullptr, label->layout_.left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

SIZE Label::TextSize(std::wstring_view text, int wrapWidth) const {
    // One memory DC for every label: the screen's resolution, without a window's DC to fetch.
    static const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    SIZE size{};
    if (wrapWidth > 0) {
        // As the static control draws a wrapping text.
        RECT area{0, 0, wrapWidth, 0};
        DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | (noPrefix_ ? DT_NOPREFIX : 0));
        size = {area.right, area.bottom};
    } else {
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    }
    SelectObject(dc, old);
    return size;
}

DWORD Button::Style(ControlOption options) const {
    return Has(options, ControlOption::DefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void Button::Command(WORD code) {
    if (code == BN_CLICKED) {
        Click();
    }
}

void Button::Created(const Placement& placement) {
    default_ = Has(placement.options, ControlOption::DefaultButton);
}

void Button::SetDefault(bool isDefault) {
    default_ = isDefault;
    SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

Button* Button::Focused(HWND window) {
    const HWND focus = GetFocus();
    return focus != nullptr && IsChild(window, focus) ? dynamic_cast<Button*>(FromHandle(focus))
                                                      : nullptr;
}

void Button::Click() {
    // A disabled button, or one in a disabled window, does nothing, whatever sent the click.
    if (TakesInput() && OnClick) {
        OnClick();
    }
}

DWORD CheckBox::Style(ControlOption) const {
    return BS_AUTOCHECKBOX;
}

bool CheckBox::Checked() const {
    return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::Command(WORD code) {
    if (code == BN_CLICKED && TakesInput() && OnClick) {
        OnClick();
    }
}

DWORD ListBox::Style(ControlOption) const {
    return LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
}

void ListBox::Created(const Placement&) {
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, 13);
}

void ListBox::AddItem(std::wstring_view text) {
    SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::wstring(text).c_str()));
}

void ListBox::Clear() {
    SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
}

int ListBox::Count() const {
    return static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0));
}

std::wstring ListBox::Item(int index) const {
    const auto length = SendMessageW(Handle(), LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    text.resize(SendMessageW(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data())));
    return text;
}

int ListBox::ItemIndex() const {
    return static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
}

void ListBox::SetItemIndex(int index) {
    SendMessageW(Handle(), LB_SETCURSEL, index, 0);
}

void ListBox::Command(WORD code) {
    if (code == LBN_DBLCLK && TakesInput() && OnDblClick) {
        OnDblClick();
    }
}

const wchar_t* ProgressBar::ClassName() const {
    return PROGRESS_CLASSW;
}

DWORD ProgressBar::Style(ControlOption) const {
    return PBS_SMOOTH;
}

void ProgressBar::Created(const Placement&) {
    SendMessageW(Handle(), PBM_SETRANGE32, 0, Full);
}

void ProgressBar::SetShare(std::uint64_t done, std::uint64_t total) {
    const auto position = total == 0 ? 0 : static_cast<int>(std::min(done, total) * Full / total);
    if (position != Position()) {
        SendMessageW(Handle(), PBM_SETPOS, position, 0);
    }
}

int ProgressBar::Position() const {
    return static_cast<int>(SendMessageW(Handle(), PBM_GETPOS, 0, 0));
}

DWORD Panel::Style(ControlOption) const {
    return WS_CLIPSIBLINGS;
}

// The default window procedure takes the panel out of view and back, without the focus moving
// or anything being drawn.
Panel::DrawingHeld::DrawingHeld(const Panel& panel)
    : held_(IsWindowVisible(panel.Handle()) ? panel.Handle() : nullptr) {
    if (held_ != nullptr) {
        SendMessageW(held_, WM_SETREDRAW, FALSE, 0);
    }
}

Panel::DrawingHeld::~DrawingHeld() {
    if (held_ != nullptr) {
        SendMessageW(held_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(held_, nullptr, nullptr,
                     RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

DWORD Bevel::Style(ControlOption) const {
    return 0;
}

DWORD Image::Style(ControlOption) const {
    return SS_LEFT;
}

PageSet::PageSet(int pageCount) {
    for (int i = 0; i < pageCount; ++i) {
        pages_.push_back(std::make_unique<Page>());
    }
}

DWORD PageSet::Style(ControlOption) const {
    return WS_CLIPCHILDREN;
}

void PageSet::Created(const Placement& placement) {
    pages_.front()->Create(this, {0, 0, placement.width, placement.height, L""});
}

void PageSet::CreateOtherPages() {
    RECT area;
    GetClientRect(Handle(), &area);
    for (std::size_t i = 1; i < pages_.size(); ++i) {
        if (pages_[i]->Handle() == nullptr) {
            pages_[i]->Create(
                this,
                {0, 0, area.right, area.bottom, L"", Font::Window, {}, ControlOption::Hidden});
        }
    }
}

void PageSet::SetPage(int index) {
    const bool losesFocus = index != current_ && pages_[current_]->HoldsFocus();
    current_ = index;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->Handle() != nullptr) {
            ShowWindow(pages_[i]->Handle(), static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
        }
    }
    if (losesFocus) {
        FocusSensibleControl(*this);
    }
}
