/*
 * Builds paths from the folders it was given and does the file work on them through
 * std::filesystem calls that report into an error code instead of throwing. Copy and move share
 * Destination for the target name and removePath to clear it first. The private folder is created
 * on demand, once per instance, while the temporary folder inside it is checked on every request.
 */
#include "MTK/Nxux/NXFileManager.h"

#include <sys/statvfs.h>

namespace fs = std::filesystem;

std::string NXFileManager::appUserTemporaryPath() const
{
    const fs::path folder = folders_.Private() / "temporary";
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        // Mode 0700 is set only on a folder made here; one that already exists keeps its
        // permissions. The path is returned even if creation fails.
        fs::create_directories(folder, error);
        // Files on their way to the user's folders are readable by the user alone.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    return folder.string();
}

std::string NXFileManager::pathInAppPrivate(const std::string& name)
{
    setupPrivateDirectory();
    return appPrivatePath() + "/" + name;
}

std::string NXFileManager::pathInAppTemporary(const std::string& name) const
{
    return (folders_.Temporary() / name).string();
}

void NXFileManager::setupPrivateDirectory()
{
    if (privateReady_)
        return;
    // Set before the attempt and not cleared, so a folder deleted later is not created again by
    // this instance.
    privateReady_ = true;
    createDirectoryAtPath(appPrivatePath());
}

// The "/" is required: removeAllFilesInFolder does nothing for a path without it.
void NXFileManager::createAndClenaupUserTemporary() const { removeAllFilesInFolder(appUserTemporaryPath() + "/"); }

void NXFileManager::createDirectoryAtPath(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
}

void NXFileManager::removePath(const std::string& path)
{
    if (path.empty())
        return;
    std::error_code error;
    // A missing path is no error here, and a symbolic link is removed itself, not its target.
    fs::remove_all(path, error);
}

namespace {

// Keeps only the part after the last "/": "/a/b.txt" into "/c" gives "/c/b.txt".
fs::path Destination(const std::string& file, const std::string& folder)
{
    const size_t slash = file.rfind('/');
    return fs::path(folder) / (slash == std::string::npos ? file : file.substr(slash + 1));
}

} // namespace

void NXFileManager::copyFile(const std::string& file, const std::string& folder)
{
    const fs::path destination = Destination(file, folder);
    std::error_code error;
    if (!fs::exists(file, error))
        return; // never remove the destination for a copy that cannot happen
    removePath(destination.string());
    fs::copy(file, destination, fs::copy_options::recursive, error);
}

void NXFileManager::moveFile(const std::string& file, const std::string& folder)
{
    const fs::path destination = Destination(file, folder);
    std::error_code error;
    // When source and destination are the same file, clearing the destination below would delete
    // the source.
    if (!fs::exists(file, error) || fs::equivalent(file, destination, error))
        return;
    removePath(destination.string());
    fs::rename(file, destination, error);
    if (error) { // another volume: copy, then remove the original
        // The copy sets error anew, so the original goes only after a complete copy and survives a
        // failed one.
        fs::copy(file, destination, fs::copy_options::recursive, error);
        if (!error)
            removePath(file);
    }
}

void NXFileManager::removeAllFilesInFolder(const std::string& folder)
{
    if (folder.empty() || folder.back() != '/')
        return;
    std::error_code error;
    // Names are collected first, so that nothing is deleted while the iterator is still walking
    // the folder.
    std::vector<std::string> entries;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error))
        entries.push_back(it->path().filename().string());
    for (const std::string& entry : entries)
        removePath(folder + entry);
}

std::optional<fs::file_time_type> NXFileManager::filePathModificationDate(const std::string& path)
{
    std::error_code error;
    const auto date = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return date;
}

bool NXFileManager::setFilePathModificationDate(const std::string& path, fs::file_time_type date)
{
    std::error_code error;
    fs::last_write_time(path, date, error);
    return !error;
}

bool NXFileManager::fileExistsAtPathAndHaveSameModificationDateOf(const std::string& path, const std::string& other)
{
    const auto first = filePathModificationDate(path);
    const auto second = filePathModificationDate(other);
    // Two files without a readable date do not count as equal: both dates must exist.
    return first && second && *first == *second;
}

void NXFileManager::copyFileModificationDateFrom(const std::string& from, const std::string& to)
{
    // When the source has no readable date, the target keeps its own.
    if (const auto date = filePathModificationDate(from))
        setFilePathModificationDate(to, *date);
}

int NXFileManager::getAvailableMegabytesOnMainVolume() const
{
    std::error_code error;
    fs::path probe = folders_.Documents();
    // Climbs to the nearest existing folder, since statvfs fails on a missing path. The root is
    // its own parent, which ends the loop.
    while (!probe.empty() && !fs::exists(probe, error) && probe.has_parent_path() && probe != probe.parent_path())
        probe = probe.parent_path();
    struct statvfs volume {};
    if (::statvfs(probe.c_str(), &volume) != 0)
        return 0;
    // f_bavail counts blocks open to ordinary users, in units of f_frsize. Widening first keeps
    // the product in 64 bits: 2621440 blocks of 4096 bytes give 10240 megabytes.
    const std::uint64_t megabytes = static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize / 1048576u;
    return megabytes > 2147483647u ? 2147483647 : static_cast<int>(megabytes);
}

std::uint64_t NXFileManager::sizeOfDirectory(const std::string& path)
{
    std::uint64_t total = 0;
    std::error_code error;
    // An error of the walk itself ends it, and the total so far is returned; a missing folder
    // gives 0.
    for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from error, so one unreadable file is skipped without ending the walk.
        // is_regular_file follows links, hence the separate symlink test.
        std::error_code sizeError;
        if (it->is_regular_file(sizeError) && !it->is_symlink(sizeError)) {
            const auto size = it->file_size(sizeError);
            if (!sizeError)
                total += size;
        }
    }
    return total;
}
