// The record's JSON lines: what is written reads back the same, on one line, and what is no JSON
// is refused.
#include "unification/json_line.h"

#include <gtest/gtest.h>

namespace {

Json Sample(const std::wstring& text) {
    return Json::Object()
        .Set(L"text", text)
        .Set(L"none", nullptr)
        .Set(L"number", std::int64_t{-9223372036854775807})
        .Set(L"flags", Json::Array().Add(true).Add(false))
        .Set(L"nested", Json::Object().Set(L"empty", Json::Array()));
}

class RoundTripTest : public testing::TestWithParam<std::wstring> {};

TEST_P(RoundTripTest, ReadsBackWhatWasWrittenOnOneLine) {
    const std::wstring line = Sample(GetParam()).Line();
    EXPECT_EQ(line.find_first_of(L"\r\n"), std::wstring::npos);
    const Json back = ParseJsonLine(line);
    EXPECT_EQ(back[L"text"].Text(), GetParam());
    EXPECT_EQ(back[L"none"].What(), Json::Kind::Null);
    EXPECT_EQ(back[L"number"].Number(), -9223372036854775807);
    EXPECT_TRUE(back[L"flags"].Items()[0].Flag());
    EXPECT_TRUE(back[L"nested"][L"empty"].Items().empty());
    EXPECT_EQ(back.Line(), line);
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundTripTest,
                         testing::Values(L"", L"García Márquez, Gabriel", L"comillas \" y \\ barra",
                                         L"línea\r\nnueva\ty\x01control", L"📚 \u05d0 \u0301",
                                         L"\"}],{\"", std::wstring(1, L'\0')));

TEST(JsonLineTest, WhatIsNoJsonIsRefused) {
    for (const wchar_t* line :
         {L"", L"{", L"{\"a\":}", L"{\"a\":1,}", L"[1 2]", L"\"open", L"\"\\q\"", L"\"\\u12\"",
          L"99999999999999999999", L"{} {}", L"nul", L"{a:1}"}) {
        EXPECT_THROW(ParseJsonLine(line), EJsonShape) << testing::PrintToString(line);
    }
}

TEST(JsonLineTest, AValueOfAnotherKindOrAMissingMemberIsRefused) {
    const Json line = ParseJsonLine(L"{\"a\":\"1\"}");
    EXPECT_THROW(line[L"a"].Number(), EJsonShape);
    EXPECT_THROW(line[L"b"], EJsonShape);
    EXPECT_FALSE(line.Has(L"b"));
}

} // namespace
