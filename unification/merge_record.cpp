// The record of merges and undos: each a JSON object on a line of its own, appended and flushed
// as the journal is.
#include "unification/merge_record.h"

#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/journal_file.h"
#include "unification/json_line.h"

#include <windows.h>

#include <atomic>

namespace {

Json TextOrNull(const std::optional<std::wstring>& text) {
    return text ? Json(*text) : Json();
}

std::optional<std::wstring> TextOrNull(const Json& value) {
    return value.What() == Json::Kind::Null ? std::nullopt
                                            : std::optional<std::wstring>(value.Text());
}

Json Row(const RowValues& row) {
    Json list = Json::Array();
    for (const auto& value : row) {
        list.Add(TextOrNull(value));
    }
    return list;
}

RowValues Row(const Json& list) {
    RowValues row;
    for (const Json& value : list.Items()) {
        row.push_back(TextOrNull(value));
    }
    return row;
}

Json Texts(const std::vector<std::wstring>& texts) {
    Json list = Json::Array();
    for (const std::wstring& text : texts) {
        list.Add(text);
    }
    return list;
}

std::vector<std::wstring> Texts(const Json& list) {
    std::vector<std::wstring> texts;
    for (const Json& text : list.Items()) {
        texts.push_back(text.Text());
    }
    return texts;
}

Json Value(const RecordedValue& value) {
    return Json::Object()
        .Set(L"key", value.key)
        .Set(L"text", value.text)
        .Set(L"row", Row(value.row));
}

RecordedValue Value(const Json& value) {
    return {value[L"key"].Text(), value[L"text"].Text(), Row(value[L"row"])};
}

Json Table(const RecordedTable& table) {
    Json repointed = Json::Array();
    for (const RepointedRow& row : table.repointed) {
        repointed.Add(Json::Array().Add(row.identity).Add(row.freed).Add(row.unit));
    }
    Json removed = Json::Array();
    for (const RowValues& row : table.removed) {
        removed.Add(Row(row));
    }
    return Json::Object()
        .Set(L"table", table.table)
        .Set(L"value", table.valueColumn)
        .Set(L"identity", table.identity)
        .Set(L"repointed", std::move(repointed))
        .Set(L"record", table.recordColumn)
        .Set(L"removedColumns", Texts(table.removedColumns))
        .Set(L"removed", std::move(removed));
}

RecordedTable Table(const Json& json) {
    RecordedTable table{json[L"table"].Text(),
                        json[L"value"].Text(),
                        json[L"identity"].Text(),
                        {},
                        json[L"record"].Text(),
                        Texts(json[L"removedColumns"]),
                        {}};
    for (const Json& row : json[L"repointed"].Items()) {
        if (row.Items().size() != 3) {
            throw EJsonShape("a row of three");
        }
        table.repointed.push_back(
            {row.Items()[0].Text(), row.Items()[1].Text(), row.Items()[2].Text()});
    }
    for (const Json& row : json[L"removed"].Items()) {
        table.removed.push_back(Row(row));
    }
    return table;
}

Json MergeLine(const MergeRecord& merge) {
    Json freed = Json::Array();
    for (const RecordedValue& value : merge.freed) {
        freed.Add(Value(value));
    }
    Json tables = Json::Array();
    for (const RecordedTable& table : merge.tables) {
        tables.Add(Table(table));
    }
    return Json::Object()
        .Set(L"kind", L"merge")
        .Set(L"id", merge.id)
        .Set(L"time", merge.time)
        .Set(L"table", std::int64_t{merge.table})
        .Set(L"survivor", Value(merge.survivor))
        .Set(L"freed", std::move(freed))
        .Set(L"valueColumns", Texts(merge.valueColumns))
        .Set(L"deleted", merge.deleted)
        .Set(L"tables", std::move(tables))
        .Set(L"unidentified", merge.unidentified);
}

MergeRecord MergeOfLine(const Json& line) {
    MergeRecord merge{line[L"id"].Text(),
                      line[L"time"].Text(),
                      static_cast<int>(line[L"table"].Number()),
                      Value(line[L"survivor"]),
                      {},
                      Texts(line[L"valueColumns"]),
                      line[L"deleted"].Flag(),
                      {},
                      line[L"unidentified"].Text()};
    for (const Json& value : line[L"freed"].Items()) {
        merge.freed.push_back(Value(value));
    }
    for (const Json& table : line[L"tables"].Items()) {
        merge.tables.push_back(Table(table));
    }
    return merge;
}

void AppendLine(const std::wstring& path, const Json& line, const FileCalls& files) {
    AppendToJournal(path, line.Line() + L"\r\n", files);
}

void TakeLine(const Json& line, MergeRecords& records) {
    const std::wstring& kind = line[L"kind"].Text();
    if (kind == L"merge") {
        records.merges.push_back(MergeOfLine(line));
    } else if (kind == L"undo") {
        records.undos.push_back(
            {line[L"id"].Text(), line[L"merge"].Text(), Texts(line[L"freed"]), false});
    } else if (kind == L"undone") {
        for (UndoRecord& undo : records.undos) {
            if (undo.id == line[L"id"].Text()) {
                undo.complete = true;
            }
        }
    }
}

std::string FileText(const std::wstring& path) {
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) {
            return {};
        }
        throw Exception(Utf8FromWide(LoadText(IDS_RECORD_UNREADABLE, {path, L"-"})));
    }
    std::string text;
    char block[65536];
    DWORD read = 0;
    while (ReadFile(file.get(), block, sizeof block, &read, nullptr) && read > 0) {
        text.append(block, read);
    }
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

void AppendMergeRecord(const std::wstring& path, const MergeRecord& merge, const FileCalls& files) {
    AppendLine(path, MergeLine(merge), files);
}

void AppendUndoBegun(const std::wstring& path, const UndoRecord& undo, const FileCalls& files) {
    AppendLine(path,
               Json::Object()
                   .Set(L"kind", L"undo")
                   .Set(L"id", undo.id)
                   .Set(L"merge", undo.merge)
                   .Set(L"freed", Texts(undo.freed)),
               files);
}

void AppendUndoComplete(const std::wstring& path, const std::wstring& undoId,
                        const FileCalls& files) {
    AppendLine(path, Json::Object().Set(L"kind", L"undone").Set(L"id", undoId), files);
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
            TakeLine(ParseJsonLine(WideFromUtf8(line)), records);
        } catch (const EJsonShape&) {
            throw Exception(
                Utf8FromWide(LoadText(IDS_RECORD_UNREADABLE, {path, std::to_wstring(number)})));
        }
    }
    return records;
}
