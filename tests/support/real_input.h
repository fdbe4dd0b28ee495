#pragma once

#include "wizard/controls.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// Real input, as a person's keyboard and mouse give it: SendInput, which Windows (and Wine, also
// with its null graphics driver) routes to the foreground window's focus like any key or click.

// Makes the window the foreground one, which real input goes to.
void BringToFront(HWND window);
// Takes and dispatches messages, through the dialog manager of dialog, for a while: real input
// reaches the queue a moment after it is sent.
void PumpFor(HWND dialog, DWORD milliseconds);

// Types the characters of text, one key each.
void TypeText(HWND dialog, std::wstring_view text);
// A key pressed and released, with Shift held when shift.
void PressRealKey(HWND dialog, WORD key, bool shift = false);
// A key pressed and released a number of times, all sent before any is handled: hasty hands.
void PressRealKeyTimes(HWND dialog, WORD key, int times);
// The mouse moved to a point of a window's client area.
void MoveMouse(HWND dialog, HWND window, POINT client);
// A double click at a point of a window's client area, with Ctrl held when control.
void DoubleClickAt(HWND dialog, HWND window, POINT client, bool control = false);
// A click at a point of a window's client area.
void ClickAt(HWND dialog, HWND window, POINT client);
// A number of clicks at a point, all sent before any is handled: two make a double click, four
// two double clicks.
void ClicksAt(HWND dialog, HWND window, POINT client, int clicks);

// A click at the middle of a control; waits until no input is left to handle. The system decides
// which window takes it: none, for a control of a disabled window.
void RealClick(HWND dialog, const Control& control);
// A key, with Shift held when shift; waits until no input is left to handle.
void RealKey(HWND dialog, WORD key, bool shift = false);
// A key with a modifier (VK_MENU, VK_CONTROL, VK_SHIFT) held; waits until no input is left to
// handle.
void RealKeyWith(HWND dialog, WORD modifier, WORD key);
// A click at the middle of a window, sent from any thread; the thread that owns the window
// handles it.
void SendRealClick(HWND window);
// A key, with a modifier held when given, sent from any thread; the thread that owns the focus
// handles it.
void SendRealKey(WORD key, WORD modifier = 0);

// The texts of the visible tooltips of this thread once one shows after the mouse came to rest;
// none if none shows within some seconds (a loaded machine may take that long to raise one).
std::vector<std::wstring> TipAfterHover(HWND dialog);
