#include "wizard/text_ruler.h"

#include <algorithm>

namespace {

constexpr std::size_t stretch = 4096;

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Within a short text: the characters that fit wholly, with their width.
TextRuler::Position Within(HDC dc, std::wstring_view text, int width) {
    std::vector<int> ends(text.size());
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), std::max(width, 0), &fit,
                          ends.data(), &size);
    std::size_t character = fit;
    if (character > 0 && IsHighSurrogate(text[character - 1])) {
        --character;
    }
    return {character, character > 0 ? ends[character - 1] : 0};
}

} // namespace

int WidestText(HDC dc, std::vector<std::wstring_view> texts) {
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const auto shorter = [](std::wstring_view a, std::wstring_view b) {
        return a.size() < b.size();
    };
    // A heap, longest on top: usually a few are taken, whatever the number of texts.
    std::make_heap(texts.begin(), texts.end(), shorter);
    int widest = 0;
    for (auto end = texts.end(); end != texts.begin(); --end) {
        const std::wstring_view text = texts.front();
        if (text.size() * metrics.tmMaxCharWidth <= static_cast<std::size_t>(widest)) {
            break;
        }
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        widest = std::max<int>(widest, size.cx);
        std::pop_heap(texts.begin(), end, shorter);
    }
    return widest;
}

TextRuler::Position TextRuler::After(HDC dc, std::wstring_view text, int width) {
    if (text.size() <= stretch) {
        return Within(dc, text, width);
    }
    const std::vector<Position>& stretches = Stretches(dc, text);
    // The last stretch that starts within the width.
    const auto found =
        std::upper_bound(stretches.begin(), stretches.end(), width,
                         [](int pixels, const Position& start) { return pixels < start.offset; }) -
        1;
    const std::size_t end = found + 1 != stretches.end() ? (found + 1)->character : text.size();
    const Position inside =
        Within(dc, text.substr(found->character, end - found->character), width - found->offset);
    return {found->character + inside.character, found->offset + inside.offset};
}

const std::vector<TextRuler::Position>& TextRuler::Stretches(HDC dc, std::wstring_view text) {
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
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data() + start, static_cast<int>(end - start), &size);
        offset += size.cx;
        start = end;
    }
    return stretches;
}
