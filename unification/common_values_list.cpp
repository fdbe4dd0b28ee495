// tbComunes, the list of the values gathered for one merge: its entries, its current entry,
// its index by key and the closed state.
#include "unification/common_values_list.h"

#include "base/texts.h"
#include "base/utf.h"
#include "catalogue/database_error.h"
#include "unification/statements.h"

#include <algorithm>

void CommonValuesList::CheckOpen() const {
    if (!open_) {
        throw EDatabaseError("tbComunes", Utf8Of(LoadText(IDS_LIST_CLOSED)));
    }
}

void CommonValuesList::OpenList() {
    if (!open_) {
        open_ = true;
        Changed();
    }
}

void CommonValuesList::CloseList() {
    if (open_) {
        open_ = false;
        entries_.clear();
        firstById_.clear();
        current_ = -1;
        longestValue_ = 0;
        Changed();
    }
}

bool CommonValuesList::FindEntry(std::wstring_view idText) {
    CheckOpen();
    const auto found = firstById_.find(std::wstring(idText));
    if (found == firstById_.end()) {
        return false;
    }
    SetCurrentRow(static_cast<int>(found->second));
    return true;
}

// A key goes into the statements as it stands: a cut one would name another value.
void CommonValuesList::CheckKeyLength(std::wstring_view idText) {
    if (idText.size() > longestKey) {
        throw Exception(Utf8Of(
            LoadText(IDS_KEY_TOO_LONG, {PrintableKey(idText), std::to_wstring(longestKey)})));
    }
}

void CommonValuesList::Append(const Entry& value) {
    entries_.push_back({value.Id, CutText(value.Valor, longestValue), value.Uses});
    firstById_.emplace(entries_.back().Id, entries_.size() - 1);
    longestValue_ = std::max(longestValue_, entries_.back().Valor.size());
    current_ = static_cast<int>(entries_.size()) - 1;
}

void CommonValuesList::AddEntry(std::wstring_view idText, std::wstring_view valueText) {
    CheckOpen();
    CheckKeyLength(idText);
    Append({std::wstring(idText), std::wstring(valueText), std::nullopt});
    Changed();
}

void CommonValuesList::Gather(const std::vector<Entry>& values) {
    CheckOpen();
    for (const Entry& value : values) {
        CheckKeyLength(value.Id);
    }
    if (values.empty()) {
        return;
    }
    for (const Entry& value : values) {
        const auto found = firstById_.find(value.Id);
        if (found != firstById_.end()) {
            current_ = static_cast<int>(found->second);
        } else {
            Append(value);
        }
    }
    Changed();
}

void CommonValuesList::RemoveCurrentEntry() {
    CheckOpen();
    if (current_ < 0) {
        return;
    }
    entries_.erase(entries_.begin() + current_);
    // Removal is rare and done by hand: rebuilding the index and the longest length keeps it
    // simple.
    firstById_.clear();
    longestValue_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        firstById_.emplace(entries_[i].Id, i);
        longestValue_ = std::max(longestValue_, entries_[i].Valor.size());
    }
    if (current_ >= EntryCount()) {
        current_ = EntryCount() - 1;
    }
    Changed();
}

void CommonValuesList::MoveToLast() {
    CheckOpen();
    if (!entries_.empty()) {
        SetCurrentRow(EntryCount() - 1);
    }
}

CommonValuesList::Entry CommonValuesList::CurrentEntry() const {
    if (current_ < 0) {
        return {};
    }
    return entries_[current_];
}

const CommonValuesList::Entry* CommonValuesList::Find(std::wstring_view idText) const {
    const auto found = firstById_.find(std::wstring(idText));
    return found != firstById_.end() ? &entries_[found->second] : nullptr;
}

void CommonValuesList::SetUses(int row, std::optional<std::uint64_t> uses) {
    if (row >= 0 && row < EntryCount()) {
        entries_[row].Uses = uses;
        Changed();
    }
}

std::vector<std::wstring> CommonValuesList::Keys() const {
    std::vector<std::wstring> keys;
    for (const Entry& entry : entries_) {
        keys.push_back(entry.Id);
    }
    return keys;
}

std::wstring_view CommonValuesList::Text(int row, int column) const {
    if (row < 0 || row >= EntryCount()) {
        return {};
    }
    return column == Column::Key ? entries_[row].Id : entries_[row].Valor;
}

void CommonValuesList::SetCurrentRow(int row) {
    if (row >= 0 && row < EntryCount() && row != current_) {
        current_ = row;
        Changed();
    }
}

std::wstring CutText(std::wstring_view text, std::size_t length) {
    return std::wstring(CutAtCharacter(text, length));
}
