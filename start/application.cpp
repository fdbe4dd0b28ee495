#include "start/application.h"

#include "start/text.h"

TApplication Application;

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    if (boxAnswer_) {
        return boxAnswer_(text, caption, flags);
    }
    return ::MessageBoxA(GetActiveWindow(), AnsiFromUtf8(text).c_str(),
                         AnsiFromUtf8(caption).c_str(), flags | MB_TASKMODAL);
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}
