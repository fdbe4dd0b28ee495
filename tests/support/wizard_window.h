#pragma once

#include "tests/support/catalogue_files.h"
#include "tests/support/settings_key.h"
#include "tests/support/window_driver.h"
#include "wizard/form_main.h"

#include <gtest/gtest.h>

#include <memory>

// The real wizard window on a fresh copy of a test catalogue, shown and active; every box it shows
// is answered and recorded.
class WizardWindowTest : public testing::Test {
protected:
    void SetUp() override { Open(L"base.mdb"); }
    void TearDown() override {
        form.reset();
        ::Pump(nullptr);
    }

    void Open(const std::wstring& catalogueTemplate) {
        folder = FolderWithCatalogue(catalogueTemplate);
        UseCatalogue(settings, folder);
        form = std::make_unique<TFormMain>();
        form->Show();
        SetForegroundWindow(form->Handle());
        ::Pump(form->Handle());
    }

    HWND Dialog() const { return form->Handle(); }
    void Pump() const { ::Pump(Dialog()); }
    void Click(const Control& control) const { ::Click(Dialog(), control); }

    SettingsKey settings;
    BoxRecorder recorder;
    std::vector<ShownBox>& boxes = recorder.boxes;
    std::wstring folder;
    std::unique_ptr<TFormMain> form;
};
