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
#include <string>

class GridFinding {
public:
    // rows gives the rows the grid shows, none before its data source is set; act does what a
    // double click on the current row does, with Ctrl held or not.
    GridFinding(std::function<DataSet*()> rows, std::function<void(bool control)> act)
        : rows_(std::move(rows)), act_(std::move(act)) {}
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
    LRESULT ApplyRowColours(NMLVCUSTOMDRAW& draw) const;

private:
    static LRESULT CALLBACK FindingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    void TypeToFind(wchar_t typed);
    // Space acts on the current row, unless it falls within a text being typed.
    void PressSpace();
    bool MoveToOtherGroup(bool backwards);
    void TrackTip(UINT message, WPARAM wParam, LPARAM lParam);
    HWND Tip();
    TOOLINFOW Tool() const;
    const wchar_t* TipText();
    const DuplicateGroups* Groups() const;

    std::function<DataSet*()> rows_;
    std::function<void(bool control)> act_;
    HWND grid_ = nullptr;
    TypeAhead typed_{2 * GetDoubleClickTime()};
    const DuplicateGroups* groups_ = nullptr;
    const FoldedTexts* folded_ = nullptr;
    HWND tip_ = nullptr;
    int tipRow_ = -1;
    bool tipOnUses_ = false; // the tip of the row's uses, not of its group
    int usesColumn_ = -1;
    std::wstring tipText_;
};
