#pragma once

// A thin layer over Win32 controls: each class is one kind of control of the wizard window, with
// the few operations and events the wizard uses. Texts are UTF-16, as the catalogue holds them.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Font { Window, Bold, Title };

// How a control of the layout table looks and behaves when created; combined with |.
enum class ControlOption : unsigned {
    None = 0,
    Wrap = 1 << 0,     // a label wraps its text within its width, growing downward to hold it
    NoPrefix = 1 << 1, // an ampersand is a plain character
    AutoSize = 1 << 2, // a label is sized to its text
    Disabled = 1 << 3,
    TabStop = 1 << 4,
    ReadOnly = 1 << 5,
    Hidden = 1 << 6,
    Grey = 1 << 7,          // grey text
    DefaultButton = 1 << 8, // the button Enter presses
    Stacked = 1 << 9,       // a label that a stacked label above it pushes down as it grows
};

constexpr ControlOption operator|(ControlOption a, ControlOption b) {
    return static_cast<ControlOption>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Whether options include option.
constexpr bool Has(ControlOption options, ControlOption option) {
    return (static_cast<unsigned>(options) & static_cast<unsigned>(option)) != 0;
}

// Where a control lies in its container, and how it looks when created.
struct Placement {
    int x, y, width, height;
    std::wstring_view text;
    Font font = Font::Window;
    std::optional<COLORREF> colour = {}; // background; none: the container's
    ControlOption options = ControlOption::None;
};

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // Creates the window of the control inside parent (none for a top-level window).
    void Create(Control* parent, const Placement& placement);

    HWND Handle() const { return handle_; }
    // Disabling the control that has the focus moves the focus to a sensible control of the
    // window, so that the keyboard never goes dead.
    void SetEnabled(bool enabled);
    bool Enabled() const;
    // Enabled, and so is every window it lies in: input may reach it.
    bool TakesInput() const;
    std::wstring Text() const;
    // Shows or hides the control, without activating anything.
    void SetVisible(bool visible);
    void SetColour(COLORREF colour);
    // The control's own background, or its container's.
    COLORREF Colour() const;
    COLORREF TextColour() const { return textColour_; }
    HBRUSH ColourBrush();

    static Control* FromHandle(HWND handle);
    // The focus is on this control or on one inside it.
    bool HoldsFocus() const;

    // A notification of the control's own, from its container's window procedure.
    virtual void Command(WORD) {}
    virtual LRESULT Notify(const NMHDR&) { return 0; }
    // A message the control's own window procedure answers before the containers' common one.
    virtual std::optional<LRESULT> OwnMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

protected:
    virtual const wchar_t* ClassName() const = 0;
    virtual DWORD Style(ControlOption options) const = 0;
    virtual DWORD ExStyle(ControlOption) const { return 0; }
    virtual void Created(const Placement&) {}
    void Invalidate() const;
    // The window's text, as each kind's own setter (a caption, an edit's text) sets it.
    void WriteText(std::wstring_view text);

private:
    HWND handle_ = nullptr;
    Control* parent_ = nullptr;
    std::optional<COLORREF> colour_;
    COLORREF textColour_ = GetSysColor(COLOR_WINDOWTEXT);
    HBRUSH brush_ = nullptr;
    COLORREF brushColour_ = 0;
};

// Runs an event handler; the application object takes what leaves it.
using Event = std::function<void()>;

class Label : public Control {
protected:
    const wchar_t* ClassName() const override { return L"STATIC"; }
    DWORD Style(ControlOption options) const override;
    void Created(const Placement& placement) override;

public:
    void SetCaption(std::wstring_view text);

private:
    // Sizes the label to the text, as AutoSize or Wrap ask.
    void FitText(std::wstring_view text);
    // The size the text takes in the label's font; within the given width when it wraps.
    SIZE TextSize(std::wstring_view text, int wrapWidth) const;
    // A wrapping label grows downward to hold its whole text, never below its layout height.
    void FitHeight(std::wstring_view text);
    // The stacked labels of the label's container where the growth of those above puts them,
    // each keeping its gap to the one above, and within the container.
    void Restack() const;

    bool autoSize_ = false;
    bool wraps_ = false;
    bool noPrefix_ = false;
    bool stacked_ = false;
    RECT layout_{}; // the place the layout gives, in the container
};

class Button : public Control {
public:
    Event OnClick;
    // Runs OnClick if the button takes input.
    void Click();
    void SetCaption(std::wstring_view text) { WriteText(text); }
    // The default button is the one Enter presses while no other button has the focus. Kept
    // apart from the button's look, which the dialog manager changes as the focus moves.
    void SetDefault(bool isDefault);
    bool IsDefault() const { return default_; }
    void Command(WORD code) override;
    // The button of the window that has the keyboard focus, if any.
    static Button* Focused(HWND window);

protected:
    const wchar_t* ClassName() const override { return L"BUTTON"; }
    DWORD Style(ControlOption options) const override;
    void Created(const Placement& placement) override;

private:
    bool default_ = false;
};

class CheckBox : public Control {
public:
    // Raised when the user ticks or clears the box; not by SetChecked.
    Event OnClick;
    bool Checked() const;
    void SetChecked(bool checked);
    void Command(WORD code) override;

protected:
    const wchar_t* ClassName() const override { return L"BUTTON"; }
    DWORD Style(ControlOption options) const override;
};

class ListBox : public Control {
public:
    Event OnDblClick;
    void AddItem(std::wstring_view text);
    void Clear();
    int Count() const;
    std::wstring Item(int index) const;
    // -1 when no item is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void Command(WORD code) override;

protected:
    const wchar_t* ClassName() const override { return L"LISTBOX"; }
    DWORD Style(ControlOption options) const override;
    DWORD ExStyle(ControlOption) const override { return WS_EX_CLIENTEDGE; }
    void Created(const Placement& placement) override;
};

class Edit : public Control {
public:
    // Raised whenever the text changes, whoever changes it.
    Event OnChange;
    // Setting the text it already holds changes nothing and raises nothing.
    void SetText(std::wstring_view text);
    void Command(WORD code) override;
    // From now on the spaces of the text that a reader would not see (blank_marks.h) are marked
    // over what the edit draws, and a tip over the edit says what they are; while holdsValue
    // says the edit holds a value, an empty one reads "(vacío)" in grey. Only the drawing
    // changes: the text stays the value itself.
    void MarkBlanks(std::function<bool()> holdsValue);

protected:
    const wchar_t* ClassName() const override { return L"EDIT"; }
    DWORD Style(ControlOption options) const override;
    DWORD ExStyle(ControlOption) const override { return WS_EX_CLIENTEDGE; }

private:
    static LRESULT CALLBACK MarkingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    void DrawMarks(HDC dc) const;
    void DrawEmptyNote(HDC dc, std::wstring_view text, const RECT& area) const;
    // The tip's text follows the edit's.
    void UpdateTip();

    std::function<bool()> holdsValue_;
    HWND tip_ = nullptr; // owned by the edit's window, and destroyed with it
    std::wstring tipText_;
};

// The system's progress bar, filled by the share of some work done.
class ProgressBar : public Control {
public:
    // Filled by done of total; empty while total is 0.
    void SetShare(std::uint64_t done, std::uint64_t total);
    // How full the bar is, from 0 to Full.
    int Position() const;
    static constexpr int Full = 1000;

protected:
    const wchar_t* ClassName() const override;
    DWORD Style(ControlOption options) const override;
    void Created(const Placement& placement) override;
};

// A container that paints its colour and passes its children's notifications to them.
class Panel : public Control {
public:
    // While one is held, a panel in view and everything in it are left undrawn, as if out of
    // view: a change that would draw at once (a list view's scroll bars, each time its rows are
    // counted or its columns sized) waits. As it ends, the whole panel is drawn anew, once, and
    // shown: it must not be hidden while held.
    class DrawingHeld {
    public:
        explicit DrawingHeld(const Panel& panel);
        ~DrawingHeld();
        DrawingHeld(const DrawingHeld&) = delete;
        DrawingHeld& operator=(const DrawingHeld&) = delete;

    private:
        HWND held_; // none when the panel was out of view
    };

protected:
    const wchar_t* ClassName() const override { return L"TPanel"; }
    DWORD Style(ControlOption options) const override;
    DWORD ExStyle(ControlOption) const override { return WS_EX_CONTROLPARENT; }
};

// One page of a page set.
class Page : public Panel {
protected:
    const wchar_t* ClassName() const override { return L"TPage"; }
};

// Pages without tabs, one of them visible at a time. Hiding the page that has the focus moves
// the focus to a sensible control of the page shown. The first page's window is made with the
// set, the others' by CreateOtherPages: a window can open before the pages it shows later exist.
class PageSet : public Control {
public:
    explicit PageSet(int pageCount);
    Page& PageAt(int index) { return *pages_.at(index); }
    const Page& PageAt(int index) const { return *pages_.at(index); }
    void CreateOtherPages();
    void SetPage(int index);
    int PageIndex() const { return current_; }

protected:
    const wchar_t* ClassName() const override { return L"TNotebook"; }
    DWORD Style(ControlOption options) const override;
    DWORD ExStyle(ControlOption) const override { return WS_EX_CONTROLPARENT; }
    void Created(const Placement& placement) override;

private:
    std::vector<std::unique_ptr<Page>> pages_;
    int current_ = 0;
};

// An etched line along the top or the bottom edge.
class Bevel : public Control {
public:
    enum class Edge { Top, Bottom };
    explicit Bevel(Edge edge) : edge_(edge) {}
    Edge LineEdge() const { return edge_; }

protected:
    const wchar_t* ClassName() const override { return L"TBevel"; }
    DWORD Style(ControlOption options) const override;

private:
    Edge edge_;
};

// A picture; the wizard's one shows nothing but its container's colour.
class Image : public Control {
protected:
    const wchar_t* ClassName() const override { return L"TImage"; }
    DWORD Style(ControlOption options) const override;
};

// Registers the window classes of the containers, the form's included, before a window of them is
// created. A class stays registered for the life of the process: each window created later finds
// it there. Throws Exception when the system refuses a class, or when a class of that name has a
// window procedure other than the containers'.
void RegisterControlClasses(HINSTANCE instance, HICON icon, HICON smallIcon);

// The window procedure of every container, the form's included: colours for the children,
// their notifications to them.
LRESULT ContainerMessage(Control& self, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

HFONT FontOf(Font font);

// The control inside window with that identifier, if any.
Control* ControlWithId(HWND window, int id);

// Gives the focus to a control of the window that control lies in, one that takes keys: the first
// tab stop shown, else the default button while it takes input, else the window itself.
void FocusSensibleControl(const Control& control);
