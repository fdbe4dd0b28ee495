#pragma once

#include "base/exception.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A value of the few JSON kinds that the record of merges holds, written on one line: null,
// true and false, integers, texts, arrays and objects (members in the order they were added).
// Texts are wide; what is not ASCII stays as it is, to be written as UTF-8 around the line.
class Json {
public:
    enum class Kind { Null, Bool, Number, Text, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool flag) : kind_(Kind::Bool), number_(flag ? 1 : 0) {}
    Json(std::int64_t number) : kind_(Kind::Number), number_(number) {}
    Json(std::wstring text) : kind_(Kind::Text), text_(std::move(text)) {}
    Json(const wchar_t* text) : Json(std::wstring(text)) {}
    static Json Array() { return Json(Kind::Array); }
    static Json Object() { return Json(Kind::Object); }

    Kind What() const { return kind_; }
    // Each throws EJsonShape when the value is of another kind, or the member is missing.
    bool Flag() const;
    std::int64_t Number() const;
    const std::wstring& Text() const;
    const std::vector<Json>& Items() const;
    const Json& operator[](std::wstring_view member) const;
    bool Has(std::wstring_view member) const;

    Json& Add(Json item);                       // to an array
    Json& Set(std::wstring member, Json value); // to an object

    // The value on one line, no line break in it.
    std::wstring Line() const;

private:
    explicit Json(Kind kind) : kind_(kind) {}
    void Expect(Kind kind) const;

    Kind kind_ = Kind::Null;
    std::int64_t number_ = 0;
    std::wstring text_;
    std::vector<Json> items_;
    std::vector<std::pair<std::wstring, Json>> members_;
};

// A line that is no JSON, or a value not of the kind asked for: what reads it says where.
class EJsonShape : public Exception {
public:
    using Exception::Exception;
};

// Throws EJsonShape when the line is not one JSON value, whitespace around it.
Json ParseJsonLine(std::wstring_view line);
