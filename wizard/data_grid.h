#pragma once

#include "catalogue/data_set.h"
#include "unification/duplicate_groups.h"
#include "unification/type_to_find.h"
#include "wizard/controls.h"
#include "wizard/text_ruler.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

class DataGrid;

// Binds a data set to the grids that show it: a change of the rows or of the current row shows in
// every one of them.
class DataSource {
public:
    explicit DataSource(DataSet& data);
    DataSet& Data() const { return data_; }
    void Attach(DataGrid& grid);

private:
    DataSet& data_;
    std::vector<DataGrid*> grids_;
};

// A virtual list view in report view: no header, grid lines, whole-row selection, an indicator
// column that marks the current row, one column for each field of the data set. The value column
// is as wide as its widest text, and the grid scrolls to the end of every value. For viewing and
// choosing only.
class DataGrid : public Control {
public:
    Event OnDblClick;
    // A double click with Ctrl held; a plain double click's event when there is none.
    Event OnCtrlDblClick;
    void SetDataSource(DataSource& source);
    // The likely duplicates among the rows and their folded texts, kept up to date by the owner:
    // grouped rows are tinted and show their group on hover, F3 and Shift+F3 move to the next
    // and previous row of another group, and typing finds rows by the folded texts. Used only
    // while they cover exactly the rows shown.
    void SetDuplicates(const DuplicateGroups& groups, const FoldedTexts& folded);
    // A column after the value that says how many catalogue rows use the value of each row; set
    // before the data source.
    void SetUses(std::function<std::wstring(int row)> usesText) { usesText_ = std::move(usesText); }
    // Shows the data set's rows and current row anew.
    void Refresh();
    LRESULT Notify(const NMHDR& header) override;

protected:
    const wchar_t* ClassName() const override;
    DWORD Style(unsigned flags) const override;
    DWORD ExStyle(unsigned) const override { return WS_EX_CLIENTEDGE; }
    void Created(const Placement& placement) override;

private:
    void FitColumns();
    // The width the widest value needs in the grid's font, or 0 when every value fits the room.
    int NeededValueWidth(int room) const;
    void ShowCurrentRow();
    LRESULT CustomDraw(const NMLVCUSTOMDRAW& draw);
    // Draws a value whole: the list view would cut its text at 259 characters.
    void DrawValue(const NMLVCUSTOMDRAW& draw) const;

    // Type-to-find, the duplicates' tint, tooltip and F3 (data_grid_find.cpp).
    static LRESULT CALLBACK FindingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
    void StartFinding();
    void TypeToFind(wchar_t typed);
    bool MoveToOtherGroup(bool backwards);
    void TrackTip(UINT message, WPARAM wParam, LPARAM lParam);
    TOOLINFOW Tool() const;
    void DropTip();
    const wchar_t* TipText();
    const DuplicateGroups* Groups() const;
    LRESULT TintGroupedRow(NMLVCUSTOMDRAW& draw) const;
    // The colours a row is drawn in: the list view's own, tinted when it belongs to a group.
    struct RowColours {
        COLORREF back, text;
    };
    RowColours ColoursOf(int row) const;

    DataSource* source_ = nullptr;
    std::function<std::wstring(int row)> usesText_;
    mutable TextRuler ruler_;
    int shownRows_ = -1;
    int valueWidth_ = -1;
    bool refreshing_ = false;
    TypeAhead typed_{2 * GetDoubleClickTime()};
    const DuplicateGroups* groups_ = nullptr;
    const FoldedTexts* folded_ = nullptr;
    HWND tip_ = nullptr;
    int tipRow_ = -1;
    std::wstring tipText_;
};
