#pragma once

#include <windows.h>
// The application object has a MessageBox of its own.
#undef MessageBox

#include <exception>
#include <functional>
#include <memory>
#include <string>

class TFormMain;

// The application object, `Application`: the title, the main window and the message loop, the
// program's message boxes, and the one place where a failure that leaves an event handler is
// shown to the user.
class TApplication {
public:
    void SetTitle(const std::string& title);

    // Creates the main window; an exception from its creation handler has been shown already.
    TFormMain& CreateForm();

    // Shows the main window and takes and dispatches messages until the quit message arrives;
    // then destroys the main window.
    void Run();
    // Ends the message loop once it takes its next message; the caller runs on to its end.
    void Terminate();

    // Shows a box with the given UTF-8 texts and MB_* flags, owned by the hidden application
    // window with the thread's other windows disabled, and returns the button pressed; then the
    // window that was active is active again, with the focus where it was.
    int MessageBox(const std::string& text, const std::string& caption, UINT flags);

    // Runs an event handler; what leaves it is shown (EAbort is dropped) and the program goes on.
    void Dispatch(const std::function<void()>& handler);
    void ShowException(const std::exception& failure);

    HICON Icon() const;

    // Tests answer every box here instead of a user: no box then blocks a test run.
    using BoxAnswer =
        std::function<int(const std::string& text, const std::string& caption, UINT flags)>;
    void AnswerBoxesWith(BoxAnswer answer) { boxAnswer_ = std::move(answer); }

    TApplication();
    ~TApplication();

private:
    HWND Window();

    std::string title_;
    HWND window_ = nullptr;
    std::unique_ptr<TFormMain> mainForm_;
    BoxAnswer boxAnswer_;
};

extern TApplication Application;

// Keys and clicks that came while a merge or a listing held the window were meant for what the
// window showed before: a second click on Next would press Finalizar. Made before such a run, this
// drops them as the run ends, however it ends (before a failure's box). Key releases stay, so that
// a key held since before the run is released as ever.
class InputQueuedMeanwhileDropped {
public:
    InputQueuedMeanwhileDropped() = default;
    ~InputQueuedMeanwhileDropped();
    InputQueuedMeanwhileDropped(const InputQueuedMeanwhileDropped&) = delete;
    InputQueuedMeanwhileDropped& operator=(const InputQueuedMeanwhileDropped&) = delete;
};

// The text shown for a failure: its message, with "." appended when the message is not empty and
// its last character comes after "." in the character table.
std::string ExceptionBoxText(const std::string& message);
