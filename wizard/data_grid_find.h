#pragma once

// The finding part of a grid: type-to-find, the tint and tooltip of likely duplicates, F3. It
// knows of its grid only the window and the rows it shows.
#include "catalogue/data_set.h"
#include "unification/duplicate_groups.h"
#include "unification/type_to_find.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

class GridFinding {
public:
    // rows gives the rows the grid shows; none before its data source is set.
    explicit GridFinding(std::function<DataSet*()> rows) : rows_(std::move(rows)) {}
    GridFinding(const GridFinding&) = delete;
    GridFinding& operator=(const GridFinding&) = delete;

    // Takes the keys and the mouse of the grid's list view, and makes the tooltip.
    void Start(HWND grid);
    // See DataGrid::SetDuplicates.
    void SetDuplicates(const DuplicateGroups& groups, const FoldedTexts& folded);
    // The colours a row is drawn in: the list view's own, tinted when it belongs to a group.
    struct RowColours {
        COLORREF back, text;
    };
    RowColours ColoursOf(int row) const;
    LRESULT TintGroupedRow(NMLVCUSTOMDRAW& draw) const;

private:
    static LRESULT CALLBACK FindingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    void TypeToFind(wchar_t typed);
    bool MoveToOtherGroup(bool backwards);
    void TrackTip(UINT message, WPARAM wParam, LPARAM lParam);
    TOOLINFOW Tool() const;
    void DropTip();
    const wchar_t* TipText();
    const DuplicateGroups* Groups() const;

    std::function<DataSet*()> rows_;
    HWND grid_ = nullptr;
    TypeAhead typed_{2 * GetDoubleClickTime()};
    const DuplicateGroups* groups_ = nullptr;
    const FoldedTexts* folded_ = nullptr;
    HWND tip_ = nullptr;
    int tipRow_ = -1;
    std::wstring tipText_;
};
