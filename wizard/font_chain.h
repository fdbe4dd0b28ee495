#pragma once

// The fonts a grid draws its values in: its own and, for a letter that font lacks, the first of a
// few fallback fonts that has it, as the system's font linking does. Letters outside the code page
// of a bitmap font are then drawn, not shown as its default glyph.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

class FontChain {
public:
    explicit FontChain(HFONT primary);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // A stretch of a text that one font draws.
    struct Run {
        std::size_t start, length;
        HFONT font;
    };
    // Calls each with the runs of text in order, until it returns false; dc is any device context
    // of the screen.
    void ForEachRun(HDC dc, std::wstring_view text, const std::function<bool(const Run&)>& each);
    // The pixels to take off a run's measured width, with the run's font selected in dc: a run of
    // a fallback font ends where the ink of its last letter ends. The primary's letters carry the
    // room between letters before them, so the fallback's room after its last letter would show
    // as a gap.
    int RoomAfter(HDC dc, std::wstring_view text, const Run& run);
    // The widest character of any of the fonts, in pixels.
    int MaxCharWidth(HDC dc);
    HFONT Primary() const { return fonts_.front(); }
    // The width of text drawn in its runs' fonts, summed from each font's advance widths, each
    // measured once: what measuring each run whole gives.
    int Width(HDC dc, std::wstring_view text);

private:
    std::size_t FontIndexOf(HDC dc, wchar_t unit);
    // The advance of a unit in a font, and the overhang a synthesised style adds once to a text.
    int Advance(HDC dc, std::size_t font, wchar_t unit);
    int Overhang(HDC dc, std::size_t font);
    // A pair of surrogates, measured whole in the primary font.
    int PairWidth(HDC dc, wchar_t high, wchar_t low);
    int RunEnd(HDC dc, std::size_t font, wchar_t last);
    // The pixels a fallback font's letter leaves after its ink, with that font selected.
    int RoomAfterInk(HDC dc, wchar_t unit);

    std::vector<HFONT> fonts_; // the primary first; the others are ours
    std::vector<signed char> fontOfUnit_;
    std::vector<signed char> roomAfterInk_;
    std::vector<std::int16_t> advances_; // by font, then unit; -1 until measured
    std::vector<int> overhangs_;         // by font; -1 until measured
    std::unordered_map<std::uint32_t, int> pairWidths_;
    // By unit: its font's index above the low 16 bits, its advance there in them; -1 until known.
    std::vector<std::int32_t> unitWidths_;
    int maxCharWidth_ = 0;
};

// The width of text drawn in its runs' fonts.
int TextWidth(HDC dc, FontChain& fonts, std::wstring_view text);
