#pragma once

// The spaces of a value that a reader cannot see but that make it differ from a value without
// them: at its start, at its end, and two or more together. The grids and the edit of the
// survivor mark each of them.
#include "base/texts.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct BlankRun {
    enum class Place { Leading, Trailing, Doubled, Whole };
    std::size_t start, length;
    Place place;
};

constexpr bool IsMarkedSpace(wchar_t c) {
    return c == L' ';
}

// A value that shows nothing: empty (as NULL reads too) or only spaces.
constexpr bool IsBlankValue(std::wstring_view text) {
    for (const wchar_t c : text) {
        if (!IsMarkedSpace(c)) {
            return false;
        }
    }
    return true;
}

// The runs of spaces to mark that meet the characters [from, to) of text, whole, in order. Only
// that part and the runs that cross its ends are read: a value may be a million characters long.
inline std::vector<BlankRun> MarkedBlanks(std::wstring_view text, std::size_t from,
                                          std::size_t to) {
    std::vector<BlankRun> runs;
    to = std::min(to, text.size());
    while (from > 0 && from < text.size() && IsMarkedSpace(text[from - 1])) {
        --from;
    }
    for (std::size_t i = from; i < to;) {
        if (!IsMarkedSpace(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && IsMarkedSpace(text[end])) {
            ++end;
        }
        const bool leading = i == 0, trailing = end == text.size();
        if (leading && trailing) {
            runs.push_back({i, end - i, BlankRun::Place::Whole});
        } else if (leading) {
            runs.push_back({i, end - i, BlankRun::Place::Leading});
        } else if (trailing) {
            runs.push_back({i, end - i, BlankRun::Place::Trailing});
        } else if (end - i > 1) {
            runs.push_back({i, end - i, BlankRun::Place::Doubled});
        }
        i = end;
    }
    return runs;
}

// Every run to mark in text.
inline std::vector<BlankRun> MarkedBlanks(std::wstring_view text) {
    return MarkedBlanks(text, 0, text.size());
}

// What a marked run is, as its tooltip says.
inline std::wstring BlankRunText(const BlankRun& run) {
    const bool one = run.length == 1;
    const std::wstring count = std::to_wstring(run.length);
    switch (run.place) {
    case BlankRun::Place::Leading:
        return one ? LoadText(IDS_SPACE_LEADING_ONE) : LoadText(IDS_SPACE_LEADING_MANY, {count});
    case BlankRun::Place::Trailing:
        return one ? LoadText(IDS_SPACE_TRAILING_ONE) : LoadText(IDS_SPACE_TRAILING_MANY, {count});
    case BlankRun::Place::Whole:
        return one ? LoadText(IDS_SPACE_WHOLE_ONE) : LoadText(IDS_SPACE_WHOLE_MANY, {count});
    case BlankRun::Place::Doubled:
        break;
    }
    return LoadText(IDS_SPACE_DOUBLED, {count});
}
