#pragma once

// A text made fit for one line: a journal entry's line, a tooltip's line, a report's paragraph.
#include <string>
#include <string_view>

// The text with each run of control characters (below a blank: line breaks, tabs and the like)
// replaced by one blank, so that "a\r\nb" and "a\nb" both read "a b".
inline std::wstring OneLine(std::wstring_view text) {
    std::wstring line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= L' ') {
            line += text[i];
        } else if (i == 0 || text[i - 1] >= L' ') {
            line += L' ';
        }
    }
    return line;
}
