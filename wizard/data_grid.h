#pragma once

#include "catalogue/data_set.h"
#include "unification/duplicate_groups.h"
#include "wizard/controls.h"
#include "wizard/data_grid_find.h"
#include "wizard/text_ruler.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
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
// is as wide as its widest text, and the grid scrolls to the end of every value. Spaces at a
// value's start or end and spaces together are marked, and a value that would show nothing reads
// "(vacío)" in grey. For viewing and
// choosing only. Space on the current row does what a double click there does, with Ctrl held
// what a double click with Ctrl does.
class DataGrid : public Control {
public:
    Event OnDblClick;
    // A double click with Ctrl held; a plain double click's event when there is none.
    Event OnCtrlDblClick;
    void SetDataSource(DataSource& source);
    // The likely duplicates among the rows and their folded texts, kept up to date by the owner:
    // grouped rows are tinted and show their group on hover, F3 moves to the next row of
    // another group and Shift+F3 back to the first row of the previous group, and typing finds
    // rows by the folded texts. Used only while they cover exactly the rows shown.
    void SetDuplicates(const DuplicateGroups& groups, const FoldedTexts& folded) {
        finding_.SetDuplicates(groups, folded);
    }
    // A column that says how many catalogue rows use the value of each row, shown before the
    // value (its subitem still comes after it); set before the data source. When given, count is
    // told of the rows in view and a page either side of them as a row's uses come into view, so
    // that their uses can be read before they are shown.
    void SetUses(std::function<std::wstring(int row)> usesText,
                 std::function<void(int first, int last)> count = {}) {
        usesText_ = std::move(usesText);
        countUses_ = std::move(count);
    }
    // Shows the data set's rows and current row anew.
    void Refresh();
    // While one is held, the grid leaves the changes of its rows and current row unshown; as it
    // ends, it shows them at once, its columns sized even if its page is not in view yet (its
    // drawing held, as the grid is about to be shown). A new listing empties the rows, then fills
    // them: each change shown alone would lay out the list view's scroll bars and size the value
    // column anew.
    class Held {
    public:
        explicit Held(DataGrid& grid);
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        DataGrid& grid_;
    };
    // Shows no row as chosen (no highlight, no indicator) until the user moves to one: a current
    // row that nobody chose would read as a choice.
    void ShowNoChoice();
    LRESULT Notify(const NMHDR& header) override;

protected:
    const wchar_t* ClassName() const override;
    DWORD Style(ControlOption options) const override;
    DWORD ExStyle(ControlOption) const override { return WS_EX_CLIENTEDGE; }
    void Created(const Placement& placement) override;

private:
    void FitColumns();
    // Sizes the columns if the rows changed since they were last sized and the grid is in view,
    // or, with evenOutOfView, wherever it is.
    void FitColumnsIfPending(bool evenOutOfView = false);
    // The value column is as wide as the grid leaves, or as its widest text needs.
    int ValueWidth() const;
    // The width the widest value needs in the grid's font, or 0 when every value fits the room.
    int NeededValueWidth(int room) const;
    void ShowCurrentRow();
    // The uses column's text of a row, its neighbourhood counted first.
    std::wstring UsesOf(int row) const;
    // The grid's font with its fallbacks, made once the grid has its font.
    FontChain& Fonts() const;
    // What a double click on the current row does, with Ctrl held or not.
    void ActOnCurrentRow(bool control);
    LRESULT CustomDraw(const NMLVCUSTOMDRAW& draw);
    void DrawGridLines(HDC dc) const;
    // Draws a value whole, in the colours of the other cells of its row: the list view would cut
    // its text at 259 characters.
    void DrawValue(const NMLVCUSTOMDRAW& draw, const GridFinding::RowColours& colours) const;
    // The marked spaces of a row's value under a point of the grid, if any.
    std::optional<GridFinding::MarkTip> MarkAt(int row, POINT point) const;
    void DrawEmptyNote(HDC dc, std::wstring_view value, const RECT& cell,
                       const GridFinding::RowColours& colours) const;

    DataSource* source_ = nullptr;
    std::function<std::wstring(int row)> usesText_;
    std::function<void(int first, int last)> countUses_;
    mutable TextRuler ruler_;
    mutable std::unique_ptr<FontChain> fonts_;
    int shownRows_ = -1;
    std::size_t shownLongest_ = 0; // the data's LongestValue as the rows were last measured
    int valueWidth_ = -1;
    bool refreshing_ = false;
    // Rows changed while the grid was not in view: its columns are sized once it is.
    bool sizePending_ = false;
    bool noChoice_ = false;
    // Shows the rows and the current row; new rows are counted and measured anew, in view or,
    // with evenOutOfView, wherever the grid is.
    void Show(bool newRows, bool evenOutOfView = false);
    bool held_ = false;
    // The rows changed while the grid was held: shown as new rows, whatever their count.
    bool heldRowsChanged_ = false;
    // The colours of the row being drawn.
    GridFinding::RowColours drawnRow_{};
    // Type-to-find, the duplicates' tint, tooltip and F3.
    GridFinding finding_{[this] { return source_ != nullptr ? &source_->Data() : nullptr; },
                         [this](bool control) { ActOnCurrentRow(control); },
                         [this](int row, POINT point) { return MarkAt(row, point); }};
};
