/*
 * Keeps secrets as one flat JSON object of strings and reads the whole file anew on each call,
 * holding no copy between calls. set and remove read the map, change it and write all of it back,
 * so calls must not overlap or one change could overwrite another. Reading can also change the
 * disk: it narrows the file's mode and renames a damaged file away.
 */
#include "Platform/Credentials/FileCredentialStore.h"

#include "Platform/Folders/AsidePath.h"
#include "Platform/Folders/AtomicFile.h"
#include "Platform/Folders/RegularFile.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Far more than any number of accounts; a larger file is not ours.
constexpr size_t kLargestFile = 1024 * 1024;

} // namespace

FileCredentialStore::FileCredentialStore(fs::path path, Log log)
    : path_(std::move(path)), log_(OrStandardLog(std::move(log)))
{
}

FileCredentialStore::Secrets FileCredentialStore::read()
{
    std::string text, reason;
    const RegularFileRead result = ReadRegularFile(path_, kLargestFile, text, reason);
    if (result == RegularFileRead::Missing)
        return {};
    if (result == RegularFileRead::Refused) {
        log_("the password file " + path_.string() + " cannot be read (" + reason + ")");
        return {};
    }
    // Someone widened the file's permissions: only its owner may read it.
    ::chmod(path_.c_str(), 0600);
    // With exceptions off, broken JSON gives a discarded value that is no object, so it takes the
    // same path as a wrong shape.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    Secrets secrets;
    bool valid = parsed.is_object();
    if (valid)
        for (const auto& [key, value] : parsed.items()) {
            // One value that is not a string condemns the whole file. With a text under "a" and a
            // number under "b", returning only "a" would let the next write erase "b".
            if (!value.is_string()) {
                valid = false;
                break;
            }
            secrets.emplace(key, value.get<std::string>());
        }
    if (valid)
        return secrets;
    const fs::path aside = FreeAsidePath(path_);
    std::error_code error;
    fs::rename(path_, aside, error);
    log_("the password file " + path_.string() + " was damaged; it was set aside as " + aside.filename().string() +
         " and the passwords must be entered again");
    return {};
}

bool FileCredentialStore::write(const Secrets& secrets)
{
    std::error_code error;
    const fs::path folder = path_.parent_path();
    // The error is not examined because chmod fails next if the folder does not exist.
    fs::create_directories(folder, error);
    if (::chmod(folder.c_str(), 0700) != 0)
        return false;
    // Starts as an object so that an empty map is written as one; a default value would be null,
    // which read treats as damage.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, secret] : secrets)
        object[key] = secret;
    std::string text;
    try {
        text = object.dump(1) + "\n";
    } catch (const nlohmann::json::type_error&) {
        return false; // a key or secret that is no UTF-8 text
    }
    return WriteFileAtomically(path_, text, {}, 0600);
}

bool FileCredentialStore::set(const std::string& key, const std::string& secret)
{
    Secrets secrets = read();
    secrets[key] = secret;
    if (write(secrets))
        return true;
    log_("the password for " + key + " could not be stored in " + path_.string());
    return false;
}

std::optional<std::string> FileCredentialStore::get(const std::string& key)
{
    const Secrets secrets = read();
    const auto it = secrets.find(key);
    if (it == secrets.end())
        return std::nullopt;
    return it->second;
}

bool FileCredentialStore::remove(const std::string& key)
{
    Secrets secrets = read();
    // A missing key returns before write, so no file or folder is created for it.
    if (secrets.erase(key) == 0)
        return true;
    return write(secrets);
}

} // namespace Platform
