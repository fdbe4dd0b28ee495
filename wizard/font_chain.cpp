// The grid's fonts with their fallbacks, and the runs of a text that each font draws.
#include "wizard/font_chain.h"

#include <algorithm>
#include <cstdint>

namespace {

// Broad sets of letters, both on Windows and (by substitution) under Wine.
constexpr const wchar_t* fallbackFaces[] = {L"Microsoft Sans Serif", L"Tahoma"};

bool IsSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The letter drawn alone in the font selected in dc, as the grid draws it: the columns between the
// rightmost ink and the letter's width. None for a letter without ink: a blank keeps its width.
int MeasureRoomAfterInk(HDC dc, wchar_t unit) {
    SIZE size{};
    GetTextExtentPoint32W(dc, &unit, 1, &size);
    if (size.cx <= 0 || size.cy <= 0) {
        return 0;
    }
    // Room to the right for a letter whose ink reaches beyond its width.
    const int width = size.cx + size.cy;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC drawn = CreateCompatibleDC(dc);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(drawn, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    int inkEnd = 0;
    if (bitmap != nullptr) {
        const HGDIOBJ oldBitmap = SelectObject(drawn, bitmap);
        const HGDIOBJ oldFont = SelectObject(drawn, GetCurrentObject(dc, OBJ_FONT));
        const RECT all{0, 0, width, size.cy};
        FillRect(drawn, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(drawn, RGB(0, 0, 0));
        SetBkMode(drawn, TRANSPARENT);
        TextOutW(drawn, 0, 0, &unit, 1);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (int y = 0; y < size.cy; ++y) {
            for (int x = width - 1; x >= inkEnd; --x) {
                if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                    inkEnd = x + 1;
                    break;
                }
            }
        }
        SelectObject(drawn, oldFont);
        SelectObject(drawn, oldBitmap);
        DeleteObject(bitmap);
    }
    DeleteDC(drawn);
    return inkEnd == 0 ? 0 : size.cx - inkEnd;
}

} // namespace

FontChain::FontChain(HFONT primary) : fontOfUnit_(0x10000, -1), roomAfterInk_(0x10000, -1) {
    fonts_.push_back(primary);
    LOGFONTW font{};
    GetObjectW(primary, sizeof font, &font);
    font.lfCharSet = DEFAULT_CHARSET;
    for (const wchar_t* face : fallbackFaces) {
        wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
        fonts_.push_back(CreateFontIndirectW(&font));
    }
    advances_.assign(fonts_.size() * 0x10000, -1);
    unitWidths_.assign(0x10000, -1);
    overhangs_.assign(fonts_.size(), -1);
}

FontChain::~FontChain() {
    for (std::size_t i = 1; i < fonts_.size(); ++i) {
        DeleteObject(fonts_[i]);
    }
}

// The first font that has a glyph for the unit; the primary when none has (its own default glyph
// then stands for it) and for the halves of a pair, which stay together with the primary.
std::size_t FontChain::FontIndexOf(HDC dc, wchar_t unit) {
    signed char& known = fontOfUnit_[unit];
    if (known < 0) {
        known = 0;
        if (!IsSurrogate(unit)) {
            const HGDIOBJ old = SelectObject(dc, fonts_.front());
            for (std::size_t i = 0; i < fonts_.size(); ++i) {
                SelectObject(dc, fonts_[i]);
                WORD glyph = 0;
                if (GetGlyphIndicesW(dc, &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
                    glyph != 0xFFFF) {
                    known = static_cast<signed char>(i);
                    break;
                }
            }
            SelectObject(dc, old);
        }
    }
    return static_cast<std::size_t>(known);
}

void FontChain::ForEachRun(HDC dc, std::wstring_view text,
                           const std::function<bool(const Run&)>& each) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t font = FontIndexOf(dc, text[start]);
        std::size_t end = start + 1;
        while (end < text.size() && FontIndexOf(dc, text[end]) == font) {
            ++end;
        }
        if (!each({start, end - start, fonts_[font]})) {
            return;
        }
        start = end;
    }
}

int FontChain::RoomAfter(HDC dc, std::wstring_view text, const Run& run) {
    return run.font == Primary() ? 0 : RoomAfterInk(dc, text[run.start + run.length - 1]);
}

int FontChain::RoomAfterInk(HDC dc, wchar_t unit) {
    signed char& known = roomAfterInk_[unit];
    if (known < 0) {
        known = static_cast<signed char>(std::clamp(MeasureRoomAfterInk(dc, unit), 0, 127));
    }
    return known;
}

int FontChain::MaxCharWidth(HDC dc) {
    if (maxCharWidth_ == 0) {
        const HGDIOBJ old = SelectObject(dc, fonts_.front());
        for (const HFONT font : fonts_) {
            SelectObject(dc, font);
            TEXTMETRICW metrics;
            GetTextMetricsW(dc, &metrics);
            maxCharWidth_ = std::max<int>(maxCharWidth_, metrics.tmMaxCharWidth);
        }
        SelectObject(dc, old);
    }
    return maxCharWidth_;
}

int FontChain::Overhang(HDC dc, std::size_t font) {
    int& known = overhangs_[font];
    if (known < 0) {
        const HGDIOBJ old = SelectObject(dc, fonts_[font]);
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        known = static_cast<int>(metrics.tmOverhang);
        SelectObject(dc, old);
    }
    return known;
}

int FontChain::Advance(HDC dc, std::size_t font, wchar_t unit) {
    std::int16_t& known = advances_[font * 0x10000 + unit];
    if (known < 0) {
        const HGDIOBJ old = SelectObject(dc, fonts_[font]);
        SIZE size{};
        GetTextExtentPoint32W(dc, &unit, 1, &size);
        SelectObject(dc, old);
        known = static_cast<std::int16_t>(std::clamp<LONG>(size.cx - Overhang(dc, font), 0, 32767));
    }
    return known;
}

int FontChain::PairWidth(HDC dc, wchar_t high, wchar_t low) {
    const std::uint32_t pair = (std::uint32_t{high} << 16) | low;
    const auto found = pairWidths_.find(pair);
    if (found != pairWidths_.end()) {
        return found->second;
    }
    const HGDIOBJ old = SelectObject(dc, Primary());
    const wchar_t units[] = {high, low};
    SIZE size{};
    GetTextExtentPoint32W(dc, units, 2, &size);
    SelectObject(dc, old);
    const int width = static_cast<int>(size.cx) - Overhang(dc, 0);
    pairWidths_.emplace(pair, width);
    return width;
}

// A run's end: the overhang a synthesised style adds once, less a fallback letter's room after its
// ink.
int FontChain::RunEnd(HDC dc, std::size_t font, wchar_t last) {
    if (font == 0) {
        return Overhang(dc, 0);
    }
    const HGDIOBJ old = SelectObject(dc, fonts_[font]);
    const int room = RoomAfterInk(dc, last);
    SelectObject(dc, old);
    return Overhang(dc, font) - room;
}

int FontChain::Width(HDC dc, std::wstring_view text) {
    int width = 0;
    std::size_t font = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t unit = text[i];
        std::int32_t& known = unitWidths_[unit];
        if (known < 0) {
            const std::size_t own = FontIndexOf(dc, unit);
            known = static_cast<std::int32_t>(own << 16) | Advance(dc, own, unit);
        }
        const std::size_t unitFont = static_cast<std::size_t>(known) >> 16;
        if (i > 0 && unitFont != font) {
            width += RunEnd(dc, font, text[i - 1]);
        }
        font = unitFont;
        // A pair is one glyph, as GDI measures it; a lone half, a unit of its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            width += PairWidth(dc, unit, text[i + 1]);
            ++i;
            continue;
        }
        width += known & 0xFFFF;
    }
    return text.empty() ? 0 : width + RunEnd(dc, font, text.back());
}

int TextWidth(HDC dc, FontChain& fonts, std::wstring_view text) {
    return fonts.Width(dc, text);
}
