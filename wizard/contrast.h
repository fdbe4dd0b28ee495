#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>

// The relative luminance of a colour, 0 for black to 1 for white, as the usual contrast measure
// for text defines it.
inline double Luminance(COLORREF colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

// The contrast ratio of two colours, 1 to 21; text reads well from 4.5.
inline double Contrast(COLORREF a, COLORREF b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Two colours mixed: percent of accent over base.
inline COLORREF Blend(COLORREF base, COLORREF accent, int percent) {
    auto mix = [&](int b, int a) { return (b * (100 - percent) + a * percent + 50) / 100; };
    return RGB(mix(GetRValue(base), GetRValue(accent)), mix(GetGValue(base), GetGValue(accent)),
               mix(GetBValue(base), GetBValue(accent)));
}

// A colour for lines on a background that shows them plainly (contrast at least 1.4) and stays
// far lighter than the text: the background moved towards the text colour.
inline COLORREF LineColour(COLORREF background, COLORREF text) {
    COLORREF line = background;
    for (int percent = 5; percent <= 100 && Contrast(line, background) < 1.4; percent += 5) {
        line = Blend(background, text, percent);
    }
    return line;
}
