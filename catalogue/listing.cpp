// The rows of a listing in one block of text, with the longest value kept as rows arrive.
#include "catalogue/listing.h"

#include <algorithm>

void Listing::Clear() {
    // An empty listing holds nothing of the last one, however large it was.
    text_ = {};
    starts_ = {0};
    current_ = -1;
    longestValue_ = 0;
    Changed();
}

void Listing::Append(std::wstring_view key, std::wstring_view value) {
    text_.insert(text_.end(), key.begin(), key.end());
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.insert(text_.end(), value.begin(), value.end());
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    longestValue_ = std::max(longestValue_, value.size());
    if (current_ < 0) {
        current_ = 0;
    }
}

void Listing::Seal() {
    text_.shrink_to_fit();
    starts_.shrink_to_fit();
    Changed();
}

int Listing::RowCount() const {
    return static_cast<int>(starts_.size() / 2);
}

std::wstring_view Listing::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < Column::Key || column > Column::Value) {
        return {};
    }
    const std::size_t index = 2 * static_cast<std::size_t>(row) + column;
    return {text_.data() + starts_[index], starts_[index + 1] - starts_[index]};
}

void Listing::SetCurrentRow(int row) {
    if (row >= 0 && row < RowCount() && row != current_) {
        current_ = row;
        Changed();
    }
}

std::size_t Listing::MemoryUsed() const {
    return sizeof(*this) + text_.capacity() * sizeof(wchar_t) +
           starts_.capacity() * sizeof(std::uint32_t);
}
