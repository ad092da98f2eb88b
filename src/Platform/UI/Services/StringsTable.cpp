/*
 * Looks up display texts in JSON files, reading each table on first use and keeping it in memory.
 * The first folder that has the table's file supplies all of it; folders are not merged.
 */
#include "Platform/UI/Services/StringsTable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace Platform::UI {

StringsTable::StringsTable(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)), warn_([](const std::string& line) { std::cerr << "warning: " << line << '\n'; })
{
}

const std::map<std::string, std::string>& StringsTable::tableNamed(const std::string& table)
{
    if (const auto found = tables_.find(table); found != tables_.end())
        return found->second;
    // The entry is made before any file is read, so a missing or broken table stays as an empty
    // one and is neither searched for nor warned about again.
    auto& texts = tables_[table];
    const std::string file = table + ".json";
    for (const auto& folder : folders_) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder / file, ec))
            continue;
        std::ifstream in(folder / file);
        // The false turns off exceptions; bad JSON comes back as a discarded value.
        const auto document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_discarded() || !document.is_object()) {
            if (warn_)
                warn_(file + ": not a table of strings; showing the fallbacks");
            return texts;
        }
        for (const auto& [key, value] : document.items())
            if (value.is_string())
                texts[key] = value.get<std::string>();
        return texts;
    }
    return texts;
}

std::string StringsTable::localizedString(const std::string& key, const std::string& table, const std::string& fallback)
{
    const auto& texts = tableNamed(table);
    if (const auto found = texts.find(key); found != texts.end())
        return found->second;
    // With no text and no fallback, the key itself is shown.
    return fallback.empty() ? key : fallback;
}

} // namespace Platform::UI
