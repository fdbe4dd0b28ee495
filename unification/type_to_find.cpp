// The typed text of type-to-find with its pause, and the search for the first row from the
// current one onward whose folded value starts with it.
#include "unification/type_to_find.h"

#include "unification/folding.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t HeadOf(std::string_view text) {
    std::uint32_t head = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        head = (head << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return head;
}

std::uint32_t HeadMask(std::size_t length) {
    return length >= 4 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> (8 * length));
}

} // namespace

void FoldedTexts::Clear() {
    text_.clear();
    starts_.assign(1, 0);
    heads_.clear();
}

void FoldedTexts::Append(std::string_view folded) {
    text_.append(folded);
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    heads_.push_back(HeadOf(folded));
}

void FoldedTexts::AppendAll(const FoldedTexts& others) {
    const auto shift = static_cast<std::uint32_t>(text_.size());
    text_ += others.text_;
    for (auto start = others.starts_.begin() + 1; start != others.starts_.end(); ++start) {
        starts_.push_back(*start + shift);
    }
    heads_.insert(heads_.end(), others.heads_.begin(), others.heads_.end());
}

void FoldedTexts::Seal() {
    text_.shrink_to_fit();
    starts_.shrink_to_fit();
    heads_.shrink_to_fit();
}

std::string_view FoldedTexts::Text(int row) const {
    return std::string_view(text_).substr(starts_[row], starts_[row + 1] - starts_[row]);
}

bool FoldedTexts::Matches(int row, std::string_view prefix, std::uint32_t head,
                          std::uint32_t mask) const {
    if ((heads_[row] & mask) != head) {
        return false;
    }
    if (prefix.size() <= 4) {
        return true;
    }
    const std::string_view text = Text(row);
    return text.size() >= prefix.size() &&
           std::memcmp(text.data() + 4, prefix.data() + 4, prefix.size() - 4) == 0;
}

int FoldedTexts::FindPrefix(std::string_view prefix, int from) const {
    const int rows = RowCount();
    if (prefix.empty() || rows == 0) {
        return -1;
    }
    from = std::clamp(from, 0, rows - 1);
    const std::uint32_t mask = HeadMask(prefix.size());
    const std::uint32_t head = HeadOf(prefix) & mask;
    for (int row = from; row < rows; ++row) {
        if (Matches(row, prefix, head, mask)) {
            return row;
        }
    }
    for (int row = 0; row < from; ++row) {
        if (Matches(row, prefix, head, mask)) {
            return row;
        }
    }
    return -1;
}

std::size_t FoldedTexts::OverheadBytes() const {
    return sizeof(*this) + (text_.capacity() - text_.size()) +
           starts_.capacity() * sizeof(std::uint32_t) + heads_.capacity() * sizeof(std::uint32_t);
}

int FindFoldedPrefix(const DataSet& data, int column, std::string_view prefix, int from) {
    const int rows = data.RowCount();
    if (prefix.empty() || rows == 0) {
        return -1;
    }
    from = std::clamp(from, 0, rows - 1);
    std::string folded;
    for (int i = 0; i < rows; ++i) {
        const int row = (from + i) % rows;
        folded.clear();
        AppendFolded(data.Text(row, column), folded);
        if (folded.starts_with(prefix)) {
            return row;
        }
    }
    return -1;
}

std::string_view TypeAhead::Type(char32_t c, std::uint32_t time) {
    const FoldedChar folded = FoldChar(c);
    if (folded.kind != FoldKind::Letter) {
        return {};
    }
    if (typed_.empty() || time - last_ > interval_) {
        typed_.clear();
    }
    last_ = time;
    typed_.append(folded.bytes, folded.length);
    return typed_;
}
