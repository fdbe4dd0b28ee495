#pragma once

#include "base/exception.h"
#include "wizard/controls.h"

#include <windows.h>
// The application object has a MessageBox of its own.
#undef MessageBox

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The application object, `Application`: the title, the main window and the message loop, the
// program's message boxes, and the one place where a failure that leaves an event handler is
// shown to the user.
class TApplication {
public:
    void SetTitle(const std::string& title);

    // What the application object holds of its main window: the window, whose dialog keys the
    // message loop routes, and how to show it.
    struct MainForm {
        std::unique_ptr<Control> form;
        std::function<void(int command)> show;
    };
    // Creates the main window with make; what its creation throws is shown like a handler's
    // failure, and then there is no main window and Run returns at once.
    void CreateForm(const std::function<MainForm()>& make);

    // Shows the main window and takes and dispatches messages until the quit message arrives;
    // then destroys the main window. Without a main window it does nothing.
    void Run();
    // Runs work on a thread of its own while this thread goes on taking its messages, so that the
    // windows paint and answer: painting, timers, sent messages and other programs' messages are
    // handled as ever, and those that refused picks out are dropped. tick is called after each
    // batch of messages and at least every tenth of a second. Returns once work has ended, and
    // throws here what work threw.
    void RunAside(const std::function<void()>& work, const std::function<bool(const MSG&)>& refused,
                  const std::function<void()>& tick);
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
    // The same icon at the small size. A window class is given it with the large one: given none,
    // the system scales a copy of the large one from the resource at every registration.
    HICON SmallIcon() const;

    // Tests answer every box here instead of a user: no box then blocks a test run.
    using BoxAnswer =
        std::function<int(const std::string& text, const std::string& caption, UINT flags)>;
    void AnswerBoxesWith(BoxAnswer answer) { boxAnswer_ = std::move(answer); }

    TApplication();
    ~TApplication();

private:
    HWND Window();
    // Dispatches a message taken from the queue, through the dialog manager of its window.
    void Route(MSG message);

    std::string title_;
    HWND window_ = nullptr;
    MainForm main_;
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
