#pragma once

#include "tests/support/catalogue_files.h"
#include "tests/support/window_driver.h"
#include "wizard/form_main.h"

#include <gtest/gtest.h>

#include <memory>

// The real wizard window on a fresh copy of a test catalogue, shown and active; every box it shows
// is answered and recorded. The catalogue settings are handed to the window, so the registry is
// left alone.
class WizardWindowTest : public testing::Test {
protected:
    void SetUp() override { Open(CatalogueTemplate()); }
    virtual std::wstring CatalogueTemplate() const { return L"base.mdb"; }
    void TearDown() override {
        form.reset();
        ::Pump(nullptr);
    }

    void Open(const std::wstring& catalogueTemplate) {
        folder = FolderWithCatalogue(catalogueTemplate);
        OpenForm();
    }
    // The window on the catalogue in folder, shown.
    void OpenForm() {
        form = std::make_unique<TFormMain>([this] {
            return CatalogueSettings{folder, std::wstring(TestDriver)};
        });
        form->Show();
        SetForegroundWindow(form->Handle());
        ::Pump(form->Handle());
    }

    HWND Dialog() const { return form->Handle(); }
    void Pump() const { ::Pump(Dialog()); }
    void Click(const Control& control) const { ::Click(Dialog(), control); }

    // The steps of a merge, each by the mouse as a librarian would take it. The first Next
    // builds the pages after the welcome page.
    void LeaveWelcome() const {
        if (form->Notebook1.PageIndex() == 0) {
            Click(form->btnNext);
        }
    }
    void LoadTable(int index) const {
        LeaveWelcome();
        DoubleClickItem(Dialog(), form->ListaTablas, index);
    }
    void Gather(const std::vector<std::wstring>& keys) const {
        for (const std::wstring& key : keys) {
            DoubleClickRow(Dialog(), form->GridTemp, RowOf(form->catalogue.ListedRows(), key));
        }
    }
    void ChooseSurvivor(const std::wstring& key) const {
        DoubleClickRow(Dialog(), form->DBGrid2, RowOf(form->tbComunes, key));
    }
    // Page Unica of a merge of keys from a table, with the survivor chosen.
    void ReachUnica(int table, const std::vector<std::wstring>& keys,
                    const std::wstring& survivor) const {
        LoadTable(table);
        Gather(keys);
        Click(form->btnNext);
        ChooseSurvivor(survivor);
    }
    static int RowOf(const DataSet& data, const std::wstring& key) {
        for (int row = 0; row < data.RowCount(); ++row) {
            if (data.Text(row, 0) == key) {
                return row;
            }
        }
        ADD_FAILURE() << "no row with the key " << testing::PrintToString(key);
        return data.RowCount();
    }

    BoxRecorder recorder;
    std::vector<ShownBox>& boxes = recorder.boxes;
    std::wstring folder;
    std::unique_ptr<TFormMain> form;
};
