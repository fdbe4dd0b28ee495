// JSON values written on one line and read back, for the record of merges.
#include "unification/json_line.h"

#include <algorithm>

namespace {

void PutText(std::wstring& out, const std::wstring& text) {
    out += L'"';
    for (const wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out += L'\\';
            out += c;
        } else if (static_cast<std::uint32_t>(c) < 0x20) {
            constexpr wchar_t hex[] = L"0123456789abcdef";
            out += L"\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += L'"';
}

class Reader {
public:
    explicit Reader(std::wstring_view line) : line_(line) {}

    Json Whole() {
        Json value = Value();
        Blanks();
        if (at_ != line_.size()) {
            Fail();
        }
        return value;
    }

private:
    [[noreturn]] void Fail() const {
        throw EJsonShape("not JSON at character " + std::to_string(at_));
    }
    void Blanks() {
        while (at_ < line_.size() && (line_[at_] == L' ' || line_[at_] == L'\t' ||
                                      line_[at_] == L'\r' || line_[at_] == L'\n')) {
            ++at_;
        }
    }
    bool Take(wchar_t c) {
        Blanks();
        if (at_ < line_.size() && line_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(std::wstring_view word) {
        if (line_.substr(at_, word.size()) == word) {
            at_ += word.size();
            return true;
        }
        return false;
    }
    Json Value() {
        Blanks();
        if (at_ >= line_.size()) {
            Fail();
        }
        const wchar_t c = line_[at_];
        if (c == L'"') {
            return Json(Text());
        }
        if (c == L'[') {
            return List();
        }
        if (c == L'{') {
            return Members();
        }
        if (Word(L"null")) {
            return Json();
        }
        if (Word(L"true")) {
            return Json(true);
        }
        if (Word(L"false")) {
            return Json(false);
        }
        return Number();
    }
    Json Number() {
        const std::size_t from = at_;
        if (at_ < line_.size() && line_[at_] == L'-') {
            ++at_;
        }
        std::int64_t number = 0;
        const bool negative = at_ > from;
        const std::size_t digits = at_;
        for (; at_ < line_.size() && line_[at_] >= L'0' && line_[at_] <= L'9'; ++at_) {
            const int digit = line_[at_] - L'0';
            if (number > (INT64_MAX - digit) / 10) {
                Fail();
            }
            number = number * 10 + digit;
        }
        if (at_ == digits) {
            Fail();
        }
        return Json(negative ? -number : number);
    }
    std::wstring Text() {
        ++at_; // the opening quote
        std::wstring text;
        for (;;) {
            if (at_ >= line_.size()) {
                Fail();
            }
            const wchar_t c = line_[at_++];
            if (c == L'"') {
                return text;
            }
            if (c != L'\\') {
                text += c;
                continue;
            }
            if (at_ >= line_.size()) {
                Fail();
            }
            const wchar_t escaped = line_[at_++];
            switch (escaped) {
            case L'"':
            case L'\\':
            case L'/':
                text += escaped;
                break;
            case L'n':
                text += L'\n';
                break;
            case L'r':
                text += L'\r';
                break;
            case L't':
                text += L'\t';
                break;
            case L'u':
                text += Unit();
                break;
            default:
                Fail();
            }
        }
    }
    wchar_t Unit() {
        if (at_ + 4 > line_.size()) {
            Fail();
        }
        unsigned unit = 0;
        for (int i = 0; i < 4; ++i) {
            const wchar_t h = line_[at_++];
            const int digit = h >= L'0' && h <= L'9'   ? h - L'0'
                              : h >= L'a' && h <= L'f' ? h - L'a' + 10
                              : h >= L'A' && h <= L'F' ? h - L'A' + 10
                                                       : -1;
            if (digit < 0) {
                Fail();
            }
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        return static_cast<wchar_t>(unit);
    }
    Json List() {
        ++at_;
        Json list = Json::Array();
        if (Take(L']')) {
            return list;
        }
        do {
            list.Add(Value());
        } while (Take(L','));
        if (!Take(L']')) {
            Fail();
        }
        return list;
    }
    Json Members() {
        ++at_;
        Json object = Json::Object();
        if (Take(L'}')) {
            return object;
        }
        do {
            Blanks();
            if (at_ >= line_.size() || line_[at_] != L'"') {
                Fail();
            }
            std::wstring name = Text();
            if (!Take(L':')) {
                Fail();
            }
            object.Set(std::move(name), Value());
        } while (Take(L','));
        if (!Take(L'}')) {
            Fail();
        }
        return object;
    }

    std::wstring_view line_;
    std::size_t at_ = 0;
};

} // namespace

void Json::Expect(Kind kind) const {
    if (kind_ != kind) {
        throw EJsonShape("a JSON value of another kind");
    }
}

bool Json::Flag() const {
    Expect(Kind::Bool);
    return number_ != 0;
}

std::int64_t Json::Number() const {
    Expect(Kind::Number);
    return number_;
}

const std::wstring& Json::Text() const {
    Expect(Kind::Text);
    return text_;
}

const std::vector<Json>& Json::Items() const {
    Expect(Kind::Array);
    return items_;
}

bool Json::Has(std::wstring_view member) const {
    return kind_ == Kind::Object &&
           std::ranges::any_of(members_, [&](const auto& m) { return m.first == member; });
}

const Json& Json::operator[](std::wstring_view member) const {
    Expect(Kind::Object);
    for (const auto& [name, value] : members_) {
        if (name == member) {
            return value;
        }
    }
    throw EJsonShape("a JSON member missing");
}

Json& Json::Add(Json item) {
    Expect(Kind::Array);
    items_.push_back(std::move(item));
    return *this;
}

Json& Json::Set(std::wstring member, Json value) {
    Expect(Kind::Object);
    members_.emplace_back(std::move(member), std::move(value));
    return *this;
}

std::wstring Json::Line() const {
    std::wstring out;
    switch (kind_) {
    case Kind::Null:
        return L"null";
    case Kind::Bool:
        return number_ != 0 ? L"true" : L"false";
    case Kind::Number:
        return std::to_wstring(number_);
    case Kind::Text:
        PutText(out, text_);
        return out;
    case Kind::Array:
        out += L'[';
        for (std::size_t i = 0; i < items_.size(); ++i) {
            out += i == 0 ? L"" : L",";
            out += items_[i].Line();
        }
        return out + L']';
    case Kind::Object:
        out += L'{';
        for (std::size_t i = 0; i < members_.size(); ++i) {
            out += i == 0 ? L"" : L",";
            PutText(out, members_[i].first);
            out += L':';
            out += members_[i].second.Line();
        }
        return out + L'}';
    }
    return out;
}

Json ParseJsonLine(std::wstring_view line) {
    return Reader(line).Whole();
}
