#pragma once

// Capturing a failure's message in a test, one way for every test.
#include "base/exception.h"

#include <string>

// The message of the Failure an operation threw, or "" when it threw nothing; a failure of
// another kind leaves the test as an uncaught exception.
template <typename Failure = Exception, typename Operation>
std::string ErrorOf(Operation operation) {
    try {
        operation();
    } catch (const Failure& e) {
        return e.Message();
    }
    return "";
}
