#pragma once

#include "wizard/controls.h"

#include <string>
#include <string_view>
#include <vector>

// A list view in report view with column headings: rows of texts, one chosen at a time by the
// mouse or the arrows, and, when made with ticks, a tick on each row that a click on it or Space
// turns. Unlike the grids, it shows short texts of a few columns, not a data set's values.
class ReportList : public Control {
public:
    enum class Ticks { None, Shown };
    explicit ReportList(Ticks ticks = Ticks::None) : ticks_(ticks) {}

    // Raised when the user chooses another row or none, or turns a row's tick; not by the
    // setters below.
    Event OnChoose;
    Event OnTick;

    struct Heading {
        std::wstring text;
        int width;
    };
    void SetHeadings(const std::vector<Heading>& headings);
    // The rows anew, none chosen; with ticks, every row ticked.
    void SetRows(const std::vector<std::vector<std::wstring>>& rows);
    int RowCount() const;
    std::wstring Text(int row, int column) const;
    void SetText(int row, int column, std::wstring_view text);
    // -1 while no row is chosen.
    int Chosen() const;
    void Choose(int row);
    bool Ticked(int row) const;
    LRESULT Notify(const NMHDR& header) override;

protected:
    const wchar_t* ClassName() const override;
    DWORD Style(ControlOption options) const override;
    DWORD ExStyle(ControlOption) const override { return WS_EX_CLIENTEDGE; }
    void Created(const Placement& placement) override;

private:
    // Space turns the current row's tick and a click on a tick takes the focus, the same on every
    // system's list view.
    static LRESULT CALLBACK TickingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    void TurnCurrentTick();
    void ChooseRowAt(POINT point);

    Ticks ticks_;
    // Set while the program itself changes the rows, whose notifications are no user's choice.
    bool filling_ = false;
};
