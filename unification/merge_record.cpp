// The record of merges and undos: each a JSON object on a line of its own, appended and flushed
// as the journal is.
#include "unification/merge_record.h"

#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/journal_file.h"
#include "unification/file_causes.h"

#include <windows.h>

#include <nlohmann/json.hpp>

#include <atomic>

namespace {

using nlohmann::json;

// Throws json::type_error when the value is no array: nothing of another shape is taken.
const json::array_t& Items(const json& value) {
    return value.get_ref<const json::array_t&>();
}

std::wstring Text(const json& value) {
    return WideFromUtf8(value.get<std::string>());
}

json TextOrNull(const std::optional<std::wstring>& text) {
    return text ? json(Utf8FromWide(*text)) : json(nullptr);
}

std::optional<std::wstring> TextOrNull(const json& value) {
    return value.is_null() ? std::nullopt : std::optional<std::wstring>(Text(value));
}

json Row(const ResultRow& row) {
    json list = json::array();
    for (const auto& value : row) {
        list.push_back(TextOrNull(value));
    }
    return list;
}

ResultRow Row(const json& list) {
    ResultRow row;
    for (const json& value : Items(list)) {
        row.push_back(TextOrNull(value));
    }
    return row;
}

json Texts(const std::vector<std::wstring>& texts) {
    json list = json::array();
    for (const std::wstring& text : texts) {
        list.push_back(Utf8FromWide(text));
    }
    return list;
}

std::vector<std::wstring> Texts(const json& list) {
    std::vector<std::wstring> texts;
    for (const json& text : Items(list)) {
        texts.push_back(Text(text));
    }
    return texts;
}

json Value(const RecordedValue& value) {
    return {{"key", Utf8FromWide(value.key)},
            {"text", Utf8FromWide(value.text)},
            {"row", Row(value.row)}};
}

RecordedValue Value(const json& value) {
    return {Text(value.at("key")), Text(value.at("text")), Row(value.at("row"))};
}

json Table(const RecordedTable& table) {
    json repointed = json::array();
    for (const RepointedRow& row : table.repointed) {
        repointed.push_back(
            {Utf8FromWide(row.identity), Utf8FromWide(row.freed), Utf8FromWide(row.unit)});
    }
    json removed = json::array();
    for (const ResultRow& row : table.removed) {
        removed.push_back(Row(row));
    }
    return {{"table", Utf8FromWide(table.table)},
            {"value", Utf8FromWide(table.valueColumn)},
            {"identity", Utf8FromWide(table.identity)},
            {"repointed", std::move(repointed)},
            {"record", Utf8FromWide(table.recordColumn)},
            {"removedColumns", Texts(table.removedColumns)},
            {"removed", std::move(removed)}};
}

RecordedTable Table(const json& line) {
    RecordedTable table{Text(line.at("table")),
                        Text(line.at("value")),
                        Text(line.at("identity")),
                        {},
                        Text(line.at("record")),
                        Texts(line.at("removedColumns")),
                        {}};
    for (const json& row : Items(line.at("repointed"))) {
        if (Items(row).size() != 3) {
            throw json::other_error::create(501, "a re-pointed row is three texts", &row);
        }
        table.repointed.push_back({Text(row.at(0)), Text(row.at(1)), Text(row.at(2))});
    }
    for (const json& row : Items(line.at("removed"))) {
        table.removed.push_back(Row(row));
    }
    return table;
}

json MergeLine(const MergeRecord& merge) {
    json freed = json::array();
    for (const RecordedValue& value : merge.freed) {
        freed.push_back(Value(value));
    }
    json tables = json::array();
    for (const RecordedTable& table : merge.tables) {
        tables.push_back(Table(table));
    }
    return {{"kind", "merge"},
            {"id", Utf8FromWide(merge.id)},
            {"time", Utf8FromWide(merge.time)},
            {"table", merge.table},
            {"survivor", Value(merge.survivor)},
            {"freed", std::move(freed)},
            {"valueColumns", Texts(merge.valueColumns)},
            {"deleted", merge.deleted},
            {"tables", std::move(tables)},
            {"unidentified", Utf8FromWide(merge.unidentified)}};
}

MergeRecord MergeOfLine(const json& line) {
    MergeRecord merge{Text(line.at("id")),
                      Text(line.at("time")),
                      line.at("table").get<int>(),
                      Value(line.at("survivor")),
                      {},
                      Texts(line.at("valueColumns")),
                      line.at("deleted").get<bool>(),
                      {},
                      Text(line.at("unidentified"))};
    for (const json& value : Items(line.at("freed"))) {
        merge.freed.push_back(Value(value));
    }
    for (const json& table : Items(line.at("tables"))) {
        merge.tables.push_back(Table(table));
    }
    return merge;
}

void TakeLine(const json& line, MergeRecords& records) {
    const std::string kind = line.at("kind").get<std::string>();
    if (kind == "merge") {
        records.merges.push_back(MergeOfLine(line));
    } else if (kind == "undo") {
        records.undos.push_back(
            {Text(line.at("id")), Text(line.at("merge")), Texts(line.at("freed")), false});
    } else if (kind == "undone") {
        const std::wstring id = Text(line.at("id"));
        for (UndoRecord& undo : records.undos) {
            if (undo.id == id) {
                undo.complete = true;
            }
        }
    }
}

[[noreturn]] void NotRead(const std::wstring& path) {
    throw Exception(Utf8FromWide(LoadText(IDS_RECORD_NOT_READ, {path, CauseText(GetLastError())})));
}

std::string FileText(const std::wstring& path) {
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) {
            return {};
        }
        NotRead(path);
    }
    std::string text;
    char block[65536];
    DWORD read = 0;
    for (;;) {
        if (!ReadFile(file.get(), block, sizeof block, &read, nullptr)) {
            NotRead(path);
        }
        if (read == 0) {
            break;
        }
        text.append(block, read);
    }
    // A mark that an editor added when saving it is passed over.
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

} // namespace

std::wstring RecordsPath(const std::wstring& copiesFolder) {
    return copiesFolder + L"\\unificaciones.jsonl";
}

std::wstring NewRecordId() {
    static std::atomic<unsigned> count{0};
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return std::to_wstring(ticks) + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++count);
}

// One object a line: the dump of a JSON value holds no line break, whatever its texts hold.
void RecordFile::AppendLine(const std::wstring& path, const std::string& line,
                            const FileCalls& files) {
    file_.AppendUtf8(path, line + "\r\n", files);
}

void RecordFile::AppendMerge(const std::wstring& path, const MergeRecord& merge,
                             const FileCalls& files) {
    AppendLine(path, MergeLine(merge).dump(), files);
}

void RecordFile::AppendUndoBegun(const std::wstring& path, const UndoRecord& undo,
                                 const FileCalls& files) {
    const json line = {{"kind", "undo"},
                       {"id", Utf8FromWide(undo.id)},
                       {"merge", Utf8FromWide(undo.merge)},
                       {"freed", Texts(undo.freed)}};
    AppendLine(path, line.dump(), files);
}

void RecordFile::AppendUndoComplete(const std::wstring& path, const std::wstring& undoId,
                                    const FileCalls& files) {
    AppendLine(path, json{{"kind", "undone"}, {"id", Utf8FromWide(undoId)}}.dump(), files);
}

MergeRecords ReadMergeRecords(const std::wstring& path) {
    const std::string text = FileText(path);
    MergeRecords records;
    std::size_t number = 0;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find('\n', from);
        ++number;
        // A line with no end is one a kill cut short: its merge never began.
        if (end == std::string::npos) {
            break;
        }
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        try {
            TakeLine(json::parse(line), records);
        } catch (const json::exception&) {
            throw Exception(
                Utf8FromWide(LoadText(IDS_RECORD_UNREADABLE, {path, std::to_wstring(number)})));
        }
    }
    return records;
}
