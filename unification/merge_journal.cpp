// The texts of the journal of merges: the head of an entry, and each line that says how it ended.
#include "unification/merge_journal.h"

#include "base/one_line.h"
#include "base/text.h"
#include "base/texts.h"
#include "unification/uses_texts.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t lineEnd[] = L"\r\n";

std::wstring Line(unsigned id, std::initializer_list<std::wstring_view> parts = {}) {
    return LoadText(id, parts) + lineEnd;
}

} // namespace

std::wstring LocalTimeText() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t time[32];
    std::swprintf(time, std::size(time), L"%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return time;
}

std::wstring JournalHead(const JournalMerge& merge) {
    std::wstring head =
        Line(IDS_JOURNAL_HEAD, {merge.time, merge.table}) +
        Line(IDS_JOURNAL_SURVIVOR, {OneLine(merge.survivor.key), OneLine(merge.survivor.text)});
    for (const JournalValue& value : merge.freed) {
        head += Line(IDS_JOURNAL_FREED,
                     {OneLine(value.key), OneLine(value.text), UsesText(value.uses)});
    }
    head += Line(merge.deleteFreed ? IDS_JOURNAL_DELETED : IDS_JOURNAL_KEPT);
    if (!merge.copy.empty()) {
        head += Line(IDS_JOURNAL_COPY, {merge.copy});
    }
    for (const JournalStayed& stayed : merge.stayed) {
        head += Line(IDS_JOURNAL_COPY_STAYED, {stayed.path, OneLine(stayed.why)});
    }
    return head;
}

std::wstring JournalBegun(std::size_t statements) {
    return statements == 1 ? Line(IDS_JOURNAL_BEGUN_ONE)
                           : Line(IDS_JOURNAL_BEGUN, {std::to_wstring(statements)});
}

std::wstring JournalRemoved(std::size_t step, const std::wstring& table, const std::wstring& row) {
    return Line(IDS_JOURNAL_REMOVED, {std::to_wstring(step), table, OneLine(row)});
}

std::wstring JournalComplete() {
    return Line(IDS_JOURNAL_COMPLETE) + lineEnd;
}

std::wstring JournalHalfDone(int inForce, std::size_t statements, const std::string& message) {
    return Line(IDS_JOURNAL_HALF_DONE, {std::to_wstring(inForce), std::to_wstring(statements),
                                        OneLine(WideFromUtf8(message))}) +
           lineEnd;
}

std::wstring JournalRefused(const std::wstring& why) {
    return Line(IDS_JOURNAL_REFUSED, {OneLine(why)}) + lineEnd;
}
