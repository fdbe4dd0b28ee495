#pragma once

#include "wizard/controls.h"
#include "wizard/data_grid.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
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
// The same double click posted from any thread, without taking the messages.
void PostDoubleClickRow(const DataGrid& grid, int row);
// A key pressed and released on the control that has the focus.
void PressKey(HWND dialog, WORD key);
// Alt with a letter.
void PressAltKey(HWND dialog, wchar_t letter);

// A click posted to a window, as a program other than the system could post it.
void PostClick(HWND window);

// A control's text asked from another thread, as the window's thread answers it.
std::wstring TextOf(const Control& control);
// Waits up to two seconds, on another thread than the window's, for the control's text to read
// text.
bool TextComes(const Control& control, const std::wstring& text);

// The real message boxes this thread shows, found and answered from a thread of their own: each is
// handed to whileOpen (on that thread), and its OK button is then pressed.
class RealBoxes {
public:
    explicit RealBoxes(std::function<void(HWND box)> whileOpen = {});
    ~RealBoxes();
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;
    // The text of each box answered so far.
    std::vector<std::wstring> Texts() const;

private:
    void Answer();

    DWORD thread_;
    std::function<void(HWND)> whileOpen_;
    mutable std::mutex mutex_;
    std::vector<std::wstring> texts_;
    std::atomic<bool> stop_{false};
    std::thread answerer_;
};

// The message boxes open on a thread.
std::vector<HWND> OpenBoxes(DWORD thread);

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
