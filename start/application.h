#pragma once

#include <windows.h>
// The application object has a MessageBox of its own.
#undef MessageBox

#include <functional>
#include <string>

// The application object: the title, the message boxes of the program and the end of the
// message loop. There is one, `Application`.
class TApplication {
public:
    std::string Title = "Asistente para unificación de auxiliares";

    // Shows a box with the given UTF-8 texts and MB_* flags and returns the button pressed.
    int MessageBox(const std::string& text, const std::string& caption, UINT flags);

    // Ends the message loop once it takes its next message; the caller runs on to its end.
    void Terminate();

    // Tests answer every box here instead of a user: no box then blocks a test run.
    using BoxAnswer =
        std::function<int(const std::string& text, const std::string& caption, UINT flags)>;
    void AnswerBoxesWith(BoxAnswer answer) { boxAnswer_ = std::move(answer); }

private:
    BoxAnswer boxAnswer_;
};

extern TApplication Application;
