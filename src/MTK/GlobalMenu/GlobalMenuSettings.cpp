#include "MTK/GlobalMenu/GlobalMenuSettings.h"

GlobalMenuSettings GlobalMenuSettings::FromDefaults(const Platform::UserDefaults& defaults)
{
    const auto text = [&](const char* key) { return defaults.StringForKey(key).value_or(std::string()); };
    return {text("menuServerHost"), text("routerHost"), text("storeAppPageUrl"), text("storeMakerPageUrl"),
            text("storeShortLinkBase")};
}
