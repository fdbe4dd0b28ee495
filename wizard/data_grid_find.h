#pragma once

// The finding part of a grid: type-to-find, the tint and tooltip of likely duplicates, F3, and
// Space on the current row. It knows of its grid only the window, the rows it shows and what a
// double click on the current row does.
#include "catalogue/data_set.h"
#include "unification/duplicate_groups.h"
#include "unification/type_to_find.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>

class GridFinding {
public:
    // A marked run of spaces under the mouse: where it lies in the grid, what it is, and where it
    // starts in the value.
    struct MarkTip {
        RECT area;
        std::wstring text;
        std::size_t start;
    };
    using MarkFinder = std::function<std::optional<MarkTip>(int row, POINT point)>;
    // rows gives the rows the grid shows, none before its data source is set; act does what a
    // double click on the current row does, with Ctrl held or not; markAt finds the marked
    // spaces under the mouse, whose tip comes before a group's.
    GridFinding(std::function<DataSet*()> rows, std::function<void(bool control)> act,
                MarkFinder markAt)
        : rows_(std::move(rows)), act_(std::move(act)), markAt_(std::move(markAt)) {}
    GridFinding(const GridFinding&) = delete;
    GridFinding& operator=(const GridFinding&) = delete;

    // Takes the keys and the mouse of the grid's list view; the tooltip is made when first needed.
    void Start(HWND grid);
    // See DataGrid::SetDuplicates.
    void SetDuplicates(const DuplicateGroups& groups, const FoldedTexts& folded);
    // The column of the uses, whose cells show a tip that says what they count.
    void SetUsesColumn(int column) { usesColumn_ = column; }
    // Hides the tip: the rows it named are no longer shown.
    void DropTip();
    // The colours a row is drawn in: the info background, the selection (a pale one without the
    // focus), tinted when the row belongs to a group, and always readable.
    struct RowColours {
        COLORREF back, text;
    };
    RowColours ColoursOf(int row) const;
    // Every cell of a row in the row's colours, not the list view's own.
    static LRESULT ApplyRowColours(NMLVCUSTOMDRAW& draw, const RowColours& colours);

private:
    static LRESULT CALLBACK FindingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    void TypeToFind(wchar_t typed);
    // Space acts on the current row, unless it falls within a text being typed.
    void PressSpace();
    bool MoveToOtherGroup(bool backwards);
    void TrackTip(UINT message, WPARAM wParam, LPARAM lParam);
    // The tip of the row under the mouse, if it has one: the marked spaces' or the group's.
    void ShowTipAt(POINT point);
    HWND Tip();
    TOOLINFOW Tool() const;
    // The other members of the hovered row's group, into tipText_.
    void GroupTipText();
    const DuplicateGroups* Groups() const;

    std::function<DataSet*()> rows_;
    std::function<void(bool control)> act_;
    MarkFinder markAt_;
    HWND grid_ = nullptr;
    TypeAhead typed_{2 * GetDoubleClickTime()};
    const DuplicateGroups* groups_ = nullptr;
    const FoldedTexts* folded_ = nullptr;
    HWND tip_ = nullptr;
    int tipRow_ = -1;
    // The start of the marked spaces the tip is about; none for a group's tip.
    std::size_t tipMark_ = noMark;
    static constexpr std::size_t noMark = static_cast<std::size_t>(-1);
    bool tipOnUses_ = false; // the tip of the row's uses, not of its group
    int usesColumn_ = -1;
    std::wstring tipText_;
};
