#pragma once

// What the benchmarks that drive the wizard's window share: its messages handled, a clock, and
// the window on a catalogue, on the table step.
#include "settings/catalogue_settings.h"
#include "wizard/application.h"
#include "wizard/form_main.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace bench {

// Handles the messages waiting for this thread.
inline void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The window on the catalogue in folder (the SQLite driver), shown and on page Tablas; a box it
// shows is printed on the error output and answered.
inline std::unique_ptr<TFormMain> WizardOnTables(const std::wstring& folder) {
    Application.AnswerBoxesWith([](const std::string& text, const std::string&, UINT) {
        std::fprintf(stderr, "box: %s\n", text.c_str());
        return IDOK;
    });
    auto form = std::make_unique<TFormMain>([folder] {
        return CatalogueSettings{folder, L"SQLite3"};
    });
    form->Show();
    Pump();
    form->btnNextClick();
    return form;
}

} // namespace bench
