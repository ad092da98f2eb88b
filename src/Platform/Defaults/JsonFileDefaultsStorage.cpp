#include "Platform/Defaults/DefaultsStorage.h"

#include "Platform/Folders/AsidePath.h"
#include "Platform/Folders/LinkTarget.h"
#include "Platform/Folders/RegularFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <iostream>
#include <limits>

namespace Platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ToJson(const DefaultsValue& value);

// The double whose shortest text is the float's shortest text, so 0.1f is stored as 0.1
// and still reads back as exactly 0.1f.
double ShortestDouble(float value)
{
    if (!std::isfinite(value))
        return 0.0; // JSON has no NaN or infinity
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double wide = value;
    std::from_chars(text, end, wide);
    return wide;
}

json ToJson(const DefaultsDictionary& values)
{
    json object = json::object();
    for (const auto& [key, value] : values)
        object[key] = ToJson(value);
    return object;
}

json ToJson(const DefaultsValue& value)
{
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, DefaultsDictionary>)
                return ToJson(v);
            else if constexpr (std::is_same_v<T, DefaultsArray>) {
                json array = json::array();
                for (const auto& element : v)
                    array.push_back(ToJson(element));
                return array;
            } else if constexpr (std::is_same_v<T, float>)
                return ShortestDouble(v);
            else
                return v;
        },
        value.value);
}

DefaultsDictionary FromJsonObject(const json& object);

bool FromJson(const json& j, DefaultsValue& out)
{
    switch (j.type()) {
    case json::value_t::boolean: out = j.get<bool>(); return true;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: {
        const double wide = j.get<double>();
        out = wide >= INT_MAX ? INT_MAX : wide <= INT_MIN ? INT_MIN : static_cast<int>(j.get<long long>());
        return true;
    }
    case json::value_t::number_float: out = static_cast<float>(j.get<double>()); return true;
    case json::value_t::string: out = j.get<std::string>(); return true;
    case json::value_t::object: out = FromJsonObject(j); return true;
    case json::value_t::array: {
        DefaultsArray elements;
        for (const auto& element : j) {
            DefaultsValue value;
            if (FromJson(element, value))
                elements.push_back(std::move(value));
        }
        out = std::move(elements);
        return true;
    }
    default: return false;
    }
}

DefaultsDictionary FromJsonObject(const json& object)
{
    DefaultsDictionary values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        DefaultsValue value;
        if (FromJson(it.value(), value))
            values.emplace(it.key(), std::move(value));
    }
    return values;
}

// The parsed object, or a discarded value when the text is no JSON object or nests deeper
// than the limit. Deeper values are dropped while parsing, so no deep tree is ever built.
json ParseLimited(const std::string& text, int maxDepth)
{
    bool tooDeep = false;
    const json::parser_callback_t limit = [&tooDeep, maxDepth](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= maxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    json parsed = json::parse(text, limit, /*allow_exceptions=*/false);
    return tooDeep ? json(json::value_t::discarded) : parsed;
}

// One top-level entry a line and nothing indented below it: the size of the file is the
// size of its content, however the values nest.
std::string SettingsText(const json& object)
{
    std::string text = "{";
    const char* separator = "\n";
    for (auto it = object.begin(); it != object.end(); ++it) {
        text += separator;
        text += "  " + json(it.key()).dump() + ": " + it.value().dump();
        separator = ",\n";
    }
    return text + "\n}\n";
}

} // namespace

JsonFileDefaultsStorage::JsonFileDefaultsStorage(fs::path path, AtomicWriteInterruption interruption)
    : path_(std::move(path)), interruption_(std::move(interruption))
{
}

DefaultsDictionary JsonFileDefaultsStorage::Load()
{
    std::string text, reason;
    switch (ReadRegularFile(path_, std::numeric_limits<size_t>::max(), text, reason)) {
    case RegularFileRead::Missing: return {}; // also a link whose target is yet to be written
    case RegularFileRead::Refused:
        unreadable_ = true;
        std::cerr << "tonewell: the settings file " << path_ << " cannot be read (" << reason
                  << "); this run uses the default settings and leaves the file as it is\n";
        return {};
    case RegularFileRead::Read: break;
    }

    const json parsed = ParseLimited(text, kMaxDepth);
    if (parsed.is_object())
        return FromJsonObject(parsed);

    const fs::path aside = FreeAsidePath(path_);
    std::error_code error;
    fs::rename(path_, aside, error);
    keptAsideFailed_ = static_cast<bool>(error);
    std::cerr << "tonewell: the settings file " << path_ << " is damaged; it was kept as " << aside
              << " and the settings start empty" << (error ? " (renaming it failed: " + error.message() + ")" : "")
              << '\n';
    return {};
}

bool JsonFileDefaultsStorage::Save(const DefaultsDictionary& values)
{
    if (RefusesToSave())
        return false; // what is stored could not be read or moved away; never write over it
    const auto target = FinalLinkTarget(path_);
    if (!target)
        return false;
    return WriteFileAtomically(*target, SettingsText(ToJson(values)), interruption_);
}

} // namespace Platform
