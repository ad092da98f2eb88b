#pragma once
// The upload page: the head template, the upload form, the bottom template. A template has
// per-language variants among the resources ("fr_indexHead.html" beside "indexHead.html").

#include <filesystem>
#include <functional>
#include <string>

namespace IndexPage {

using EnvironmentLookup = std::function<const char*(const char*)>;

// The user's language code ("fr"): the first set of LANGUAGE (its first entry), LC_MESSAGES
// and LANG, cut before its territory, encoding or modifier; empty for "C", "POSIX" or none.
std::string PreferredLanguage(const EnvironmentLookup& lookup);

// The form that posts the field "song" to `action`.
std::string UploadFormHtml(const std::string& action);

// The whole page; a missing template reads as empty.
std::string Build(const std::filesystem::path& resources, const std::string& language, const std::string& action);

} // namespace IndexPage
