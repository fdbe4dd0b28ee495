// Measuring where the characters of a long value lie, one stretch at a time, so that drawing a
// value's end never measures all that comes before it.
#include "wizard/text_ruler.h"

#include "base/utf.h"

#include <algorithm>

namespace {

constexpr std::size_t stretch = 4096;

// Within a short text: the characters that fit wholly, with their width.
TextRuler::Position Within(HDC dc, FontChain& fonts, std::wstring_view text, int width) {
    TextRuler::Position within{0, 0};
    const HGDIOBJ old = SelectObject(dc, fonts.Primary());
    fonts.ForEachRun(dc, text, [&](const FontChain::Run& run) {
        SelectObject(dc, run.font);
        std::vector<int> ends(run.length);
        int fit = 0;
        SIZE size{};
        GetTextExtentExPointW(dc, text.data() + run.start, static_cast<int>(run.length),
                              std::max(width - within.offset, 0), &fit, ends.data(), &size);
        if (static_cast<std::size_t>(fit) < run.length) {
            std::size_t character = fit;
            if (character > 0 && IsHighSurrogate(text[run.start + character - 1])) {
                --character;
            }
            within = {run.start + character,
                      within.offset + (character > 0 ? ends[character - 1] : 0)};
            return false;
        }
        within = {run.start + run.length, within.offset + size.cx - fonts.RoomAfter(dc, text, run)};
        return true;
    });
    SelectObject(dc, old);
    return within;
}

} // namespace

int WidestText(HDC dc, FontChain& fonts, std::vector<std::wstring_view> texts) {
    if (texts.empty()) {
        return 0;
    }
    const std::size_t maxCharWidth = fonts.MaxCharWidth(dc);
    // The longest first, which usually settles it; then every text that could still be wider.
    const auto longest = std::ranges::max_element(texts, {}, &std::wstring_view::size);
    int widest = TextWidth(dc, fonts, *longest);
    for (const std::wstring_view text : texts) {
        if (text.size() * maxCharWidth > static_cast<std::size_t>(widest)) {
            widest = std::max(widest, TextWidth(dc, fonts, text));
        }
    }
    return widest;
}

TextRuler::Position TextRuler::After(HDC dc, FontChain& fonts, std::wstring_view text, int width) {
    if (text.size() <= stretch) {
        return Within(dc, fonts, text, width);
    }
    const std::vector<Position>& stretches = Stretches(dc, fonts, text);
    // The last stretch that starts within the width.
    const auto found =
        std::upper_bound(stretches.begin(), stretches.end(), width,
                         [](int pixels, const Position& start) { return pixels < start.offset; }) -
        1;
    const std::size_t end = found + 1 != stretches.end() ? (found + 1)->character : text.size();
    const Position inside = Within(dc, fonts, text.substr(found->character, end - found->character),
                                   width - found->offset);
    return {found->character + inside.character, found->offset + inside.offset};
}

const std::vector<TextRuler::Position>& TextRuler::Stretches(HDC dc, FontChain& fonts,
                                                             std::wstring_view text) {
    std::vector<Position>& stretches = stretches_[text.data()];
    if (!stretches.empty()) {
        return stretches;
    }
    int offset = 0;
    for (std::size_t start = 0; start < text.size();) {
        stretches.push_back({start, offset});
        std::size_t end = std::min(text.size(), start + stretch);
        if (end < text.size() && IsHighSurrogate(text[end - 1])) {
            ++end;
        }
        offset += TextWidth(dc, fonts, text.substr(start, end - start));
        start = end;
    }
    return stretches;
}
