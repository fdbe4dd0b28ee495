// The catalogue check: the read-only open, the listing of each auxiliary table, and the
// report in Spanish that the check's one box shows.
#include "check/catalogue_check.h"

#include "base/exception.h"
#include "base/one_line.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue.h"
#include "catalogue/open_catalogue.h"
#include "settings/catalogue_settings.h"

#include <algorithm>

namespace {

TableCheck ListTable(Catalogue& catalogue, const AuxTableDescriptor& table) {
    TableCheck check;
    check.name = table.DisplayName;
    try {
        catalogue.RunListing(table.ListStatement);
        check.values = catalogue.ListedRows().RowCount();
    } catch (const std::exception& failure) {
        // The check's purpose: the failure goes into its report.
        check.error = failure.what();
    }
    return check;
}

// "1 valor", "12.345 valores".
std::wstring Values(int count) {
    std::wstring digits = std::to_wstring(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, L'.');
    }
    return digits + (count == 1 ? L" valor" : L" valores");
}

std::wstring Failure(const std::string& message) {
    return WideFromUtf8(ExceptionBoxText(message));
}

} // namespace

bool CatalogueCheck::Passed() const {
    return !folder.empty() && openError.empty() &&
           static_cast<int>(tables.size()) == AuxTableCount &&
           std::ranges::all_of(tables, [](const TableCheck& t) { return t.error.empty(); });
}

CatalogueCheck CheckCatalogue() {
    CatalogueCheck check;
    const CatalogueSettings settings = ReadCatalogueSettings();
    check.folder = settings.dataPath;
    check.driver = settings.driver;
    if (check.folder.empty()) {
        return check;
    }
    Catalogue catalogue;
    try {
        OpenCatalogue(catalogue, settings, CatalogueAccess::ReadOnly);
    } catch (const std::exception& failure) {
        check.openError = failure.what();
        return check;
    }
    for (int index = 0; index < AuxTableCount; ++index) {
        check.tables.push_back(ListTable(catalogue, AuxTable(index)));
    }
    return check;
}

std::wstring CheckReport(const CatalogueCheck& check) {
    std::wstring text;
    if (check.folder.empty()) {
        // The wizard's own box text, as one paragraph: the check's box wraps it to its width.
        text = OneLine(LoadText(IDS_NO_DATA_FOLDER)) + L"\n";
    } else {
        text = L"Carpeta de datos: " + check.folder + L"\nCatálogo: " + check.folder +
               L"\\varno.mdb\nControlador: " + check.driver +
               L"\nAbierto solo para leer: no se ha cambiado nada.\n\n";
    }
    if (!check.openError.empty()) {
        text += L"No se ha podido abrir el catálogo: " + Failure(check.openError) + L"\n";
    }
    for (const TableCheck& table : check.tables) {
        text += table.name + L": " +
                (table.error.empty() ? Values(table.values)
                                     : L"no se ha podido listar. " + Failure(table.error)) +
                L"\n";
    }
    return text + (check.Passed()
                       ? L"\nResultado: correcto. El asistente puede abrir este catálogo "
                         L"y listar sus seis tablas auxiliares."
                       : L"\nResultado: hay errores. No use el asistente con este "
                         L"catálogo hasta resolverlos.");
}
