#pragma once
// The texts the interface shows, by key, from resources/strings/<table>.json (an object of
// key to text), each table read once. A key a table lacks gives the fallback; a table that
// is missing gives fallbacks quietly, one that is broken says so once and gives fallbacks.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {

class StringsTable {
public:
    using Warning = std::function<void(const std::string& line)>;

    explicit StringsTable(std::vector<std::filesystem::path> folders);

    // The text for the key, else the fallback (the key itself when the fallback is empty).
    std::string localizedString(const std::string& key, const std::string& table, const std::string& fallback = {});
    void setWarning(Warning warning) { warn_ = std::move(warning); }

private:
    const std::map<std::string, std::string>& tableNamed(const std::string& table);

    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::map<std::string, std::string>> tables_;
    Warning warn_;
};

} // namespace Platform::UI
