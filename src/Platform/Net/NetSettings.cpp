#include "Platform/Net/NetSettings.h"

#include <cctype>

namespace Platform {

namespace {

void SplitWords(const std::string& text, std::vector<std::string>& into)
{
    std::string word;
    for (const char c : text + " ") {
        if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty())
                into.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
}

std::vector<std::string> Words(const UserDefaults& defaults, std::string_view key)
{
    std::vector<std::string> words;
    const auto value = defaults.ObjectForKey(key);
    if (!value)
        return words;
    if (const auto* text = std::get_if<std::string>(&value->value))
        SplitWords(*text, words);
    if (const auto* array = std::get_if<DefaultsArray>(&value->value))
        for (const auto& item : *array)
            if (const auto* text = std::get_if<std::string>(&item.value))
                SplitWords(*text, words);
    return words;
}

} // namespace

NetSettings NetSettings::FromDefaults(const UserDefaults& defaults)
{
    NetSettings settings;
    settings.httpPlainHosts = Words(defaults, "httpPlainHosts");
    settings.extraCaFile = defaults.StringForKey("extraCaFile").value_or("");
    settings.wifiInterface = defaults.StringForKey("wifiInterface").value_or("");
    settings.storeUrlSchemes = Words(defaults, "storeUrlSchemes");
    return settings;
}

} // namespace Platform
