/*
 * Builds the menu's settings from the user defaults, with an empty string for each missing key.
 */
#include "MTK/GlobalMenu/GlobalMenuSettings.h"

#include <sstream>

GlobalMenuSettings GlobalMenuSettings::FromDefaults(const Platform::UserDefaults& defaults)
{
    const auto text = [&](const char* key) { return defaults.StringForKey(key).value_or(std::string()); };
    std::vector<std::string> prefixes;
    std::istringstream words(text("storeLinkPrefixes"));
    // Splits on any whitespace, so repeated spaces give no empty prefixes.
    for (std::string word; words >> word;)
        prefixes.push_back(word);
    // Values are matched by position, so their order must be kept.
    return {text("menuServerHost"),     text("routerHost"),  text("storeAppPageUrl"),  text("storeMakerPageUrl"),
            text("storeShortLinkBase"), std::move(prefixes), text("affiliateUrlHost"), text("affiliateParmHost")};
}
