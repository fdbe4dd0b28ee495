// The catalogue's settings (DataPath and CatalogueDriver) and its password, read from the
// settings key and the Credential Manager.
#include "settings/catalogue_settings.h"

#include "settings/registry_settings.h"

#include <windows.h>

#include <wincred.h>

CatalogueSettings ReadCatalogueSettings() {
    CatalogueSettings settings;
    settings.dataPath = ReadRegistryString(L"DataPath", L"");
    settings.driver = ReadRegistryString(L"CatalogueDriver", L"");
    if (settings.driver.empty()) {
        settings.driver = JetDriver;
    }
    return settings;
}

SecretText ReadCataloguePassword() {
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(CataloguePasswordTarget, CRED_TYPE_GENERIC, 0, &credential)) {
        return {};
    }
    // cmdkey and the credential dialogs store the password as UTF-16.
    const std::size_t length = credential->CredentialBlobSize / sizeof(wchar_t);
    SecretText password = NewSecretText(length);
    password.assign(reinterpret_cast<const wchar_t*>(credential->CredentialBlob), length);
    SecureZeroMemory(credential->CredentialBlob, credential->CredentialBlobSize);
    CredFree(credential);
    return password;
}
