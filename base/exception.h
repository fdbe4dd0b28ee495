#pragma once

#include "base/texts.h"
#include "base/utf.h"

#include <stdexcept>
#include <string>

// Every failure of the wizard is one of these; the application object shows its message.
// Messages are UTF-8.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Dropped by the application object without a word.
class EAbort : public Exception {
public:
    EAbort() : Exception(Utf8Of(LoadText(IDS_OPERATION_ABORTED))) {}
};

// An index outside a list: "List index out of bounds (%d)".
class EStringListError : public Exception {
public:
    explicit EStringListError(int index)
        : Exception(Utf8Of(LoadText(IDS_LIST_INDEX_OUT_OF_BOUNDS, {std::to_wstring(index)}))) {}
};

// The text shown for a failure: its message, with "." appended when the message is not empty and
// its last character comes after "." in the character table.
inline std::string ExceptionBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}
