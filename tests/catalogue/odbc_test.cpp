// The messages of the driver's and the system's failures: the engine's text trimmed, or the code
// when there is no text.
#include "catalogue/odbc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct EngineText {
    std::wstring diagnostic;
    std::int32_t code;
    std::string message;
};

void PrintTo(const EngineText& c, std::ostream* os) {
    *os << testing::PrintToString(c.diagnostic) << " code " << c.code;
}

class EngineMessageTest : public testing::TestWithParam<EngineText> {};

TEST_P(EngineMessageTest, TrimsTheEnginesTextOrFallsBack) {
    EXPECT_EQ(EngineMessage(GetParam().diagnostic, GetParam().code), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineMessageTest,
    testing::Values(EngineText{L"[SQLite]no such table: X (1)", 1, "[SQLite]no such table: X (1)"},
                    EngineText{L"No se pudo encontrar el archivo 'C:\\a.mdb'.  \r\n", 1,
                               "No se pudo encontrar el archivo 'C:\\a.mdb'"},
                    EngineText{L"Fin...\t. .", 1, "Fin"},
                    EngineText{L"v1.0 listo", 1, "v1.0 listo"},
                    EngineText{L"Cat\u00E1logo \u010Capek", 1, "Catálogo Čapek"},
                    // No text: the driver's native code, never read as a system code.
                    EngineText{L" . ", static_cast<std::int32_t>(0x8BADF00D), "OLE error 8badf00d"},
                    EngineText{L"", 0, "OLE error 00000000"},
                    EngineText{L"", 2, "OLE error 00000002"}));

TEST(SystemMessageTest, TheSystemsTextForTheCodeOrTheCodeItself) {
    const std::string message = SystemMessage(static_cast<HRESULT>(0x80070002));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(message.starts_with("OLE error")) << message;
    EXPECT_TRUE(message.back() != '.' && message.back() > ' ') << message;
    EXPECT_EQ(SystemMessage(static_cast<HRESULT>(0x8BADF00D)), "OLE error 8badf00d");
}

} // namespace
