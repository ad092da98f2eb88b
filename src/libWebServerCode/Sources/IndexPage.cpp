/*
 * Assembles the upload page as one string from a head template, a generated form and a bottom
 * template. Build looks up the two templates separately, so a language that has only one of them
 * gets the plain version of the other. The language code is reduced to letters because it goes
 * into a file name. Nothing is cached: each Build reads the templates from disk again.
 */
#include "libWebServerCode/Sources/IndexPage.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace IndexPage {
namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // When the file cannot be opened the stream has failed, and the iterators yield an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The language's variant when the resources have one, else the plain template.
fs::path Template(const fs::path& resources, const std::string& language, const std::string& name)
{
    if (!language.empty()) {
        const fs::path localized = resources / (language + "_" + name + ".html");
        std::error_code error;
        if (fs::is_regular_file(localized, error))
            return localized;
    }
    return resources / (name + ".html");
}

} // namespace

std::string PreferredLanguage(const EnvironmentLookup& lookup)
{
    // The first variable with text decides alone: "C" in LANGUAGE gives no language even when LANG
    // holds "fr_FR".
    for (const char* variable : {"LANGUAGE", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        if (value == nullptr || *value == '\0')
            continue;
        std::string text(value);
        // "fr_CA.UTF-8" and "fr:en" both become "fr"; without a separator the position is npos and
        // the whole text stays.
        text = text.substr(0, text.find_first_of(":_.@"));
        if (text == "C" || text == "POSIX")
            return {};
        // Only a plain code may become part of a resource's name.
        const bool letters = !text.empty() && std::all_of(text.begin(), text.end(),
                                                          [](unsigned char c) { return std::isalpha(c) != 0; });
        return letters ? text : std::string();
    }
    return {};
}

std::string UploadFormHtml(const std::string& action)
{
    return "<form name=\"form1\" id=\"form1\" method=\"post\" action=\"" + action +
           "\" enctype=\"multipart/form-data\">"
           "<p><input type=\"file\" name=\"song\" id=\"song\" onChange=\"javascript: checkExt();\">"
           "</p><p>"
           "<input type=\"submit\" name=\"transfer\" id=\"transfer\" value=\"START TRANSFER\" "
           "onClick=\"javascript:showDiv('alertmessage2',false);\">"
           "</p></form>";
}

std::string Build(const fs::path& resources, const std::string& language, const std::string& action)
{
    return Contents(Template(resources, language, "indexHead")) + UploadFormHtml(action) +
           Contents(Template(resources, language, "indexBottom"));
}

} // namespace IndexPage
