#pragma once

#include "wizard/controls.h"
#include "wizard/data_grid.h"

#include <windows.h>

#include <string>
#include <vector>

// Drives real controls with real messages, as a user's mouse and keyboard would, through the
// same message loop the program runs (with the dialog manager's keys).

// Takes and dispatches every waiting message.
void Pump(HWND dialog);

// A click at the middle of a control.
void Click(HWND dialog, const Control& control);
// A double click on an item of a list box, or below its last item when index is past the end.
void DoubleClickItem(HWND dialog, const ListBox& list, int index);
// A double click on a row of a grid, or below its last row when row is past the end.
void DoubleClickRow(HWND dialog, const DataGrid& grid, int row);
// A key pressed and released on the control that has the focus.
void PressKey(HWND dialog, WORD key);
// Alt with a letter.
void PressAltKey(HWND dialog, wchar_t letter);

// The message boxes a test's code showed, answered with OK.
struct ShownBox {
    std::string text;
    std::string caption;
    UINT flags = 0;
};
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    std::vector<ShownBox> boxes;
};
