// Opening the catalogue the settings name, with the password from the Credential Manager read
// afresh at each open.
#include "catalogue/open_catalogue.h"

void OpenCatalogue(Catalogue& catalogue, const CatalogueSettings& settings,
                   CatalogueAccess access) {
    catalogue.Open(settings.dataPath, ReadCataloguePassword, settings.driver, access);
}
