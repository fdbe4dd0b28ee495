#pragma once

#include "base/exception.h"

#include <cstdint>
#include <string>

// A check of the data-access layer itself failed: "<component>: <text>".
class EDatabaseError : public Exception {
public:
    EDatabaseError(const std::string& component, const std::string& text)
        : Exception(component + ": " + text) {}
};

// The database engine refused an operation. The catalogue is reached through ODBC, so this carries
// the driver's diagnostic: its text as the message (the engine's own description), its native
// error code, and its SQLSTATE as the source ("ODBC" when there was no diagnostic to read).
class EOleException : public Exception {
public:
    EOleException(const std::string& message, std::int32_t errorCode, std::string source)
        : Exception(message), errorCode_(errorCode), source_(std::move(source)) {}
    std::int32_t ErrorCode() const { return errorCode_; }
    const std::string& Source() const { return source_; }

private:
    std::int32_t errorCode_;
    std::string source_;
};
