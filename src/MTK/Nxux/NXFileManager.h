#pragma once
// The application's folders and the file helpers built on them. One instance per
// application (or test), made from Platform::Folders. Folder paths are returned without a
// final "/"; "pathIn..." joins a folder and a name with "/". File helpers ignore errors
// unless they return a result.

#include "Platform/Folders/Folders.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class NXFileManager {
public:
    explicit NXFileManager(Platform::Folders folders) : folders_(std::move(folders)) {}

    std::string appResourcesPath() const { return folders_.Resources().string(); }
    std::string appDocumentsPath() const { return folders_.Documents().string(); }
    std::string appTemporaryPath() const { return folders_.Temporary().string(); } // the system's
    std::string appPrivatePath() const { return folders_.Private().string(); }
    std::string appCachesPath() const { return folders_.Caches().string(); }
    // The private temporary folder ("<private>/temporary"), created when missing (mode 0700).
    std::string appUserTemporaryPath() const;

    std::string pathInAppResources(const std::string& name) const { return appResourcesPath() + "/" + name; }
    std::string pathInAppDocuments(const std::string& name) const { return appDocumentsPath() + "/" + name; }
    std::string pathInAppUserTemporary(const std::string& name) const { return appUserTemporaryPath() + "/" + name; }
    std::string pathInAppCaches(const std::string& name) const { return appCachesPath() + "/" + name; }
    // Sets up the private folder first.
    std::string pathInAppPrivate(const std::string& name);
    std::string pathInAppTemporary(const std::string& name) const;

    // Creates the private folder; only the first call on an instance does anything.
    void setupPrivateDirectory();
    // Creates the private temporary folder and removes everything in it (at launch).
    void createAndClenaupUserTemporary() const;

    static void createDirectoryAtPath(const std::string& path);
    // Removes the file or folder (with its contents) when the path is not empty.
    static void removePath(const std::string& path);
    // Into the folder under the file's own name, replacing what is there.
    static void copyFile(const std::string& file, const std::string& folder);
    static void moveFile(const std::string& file, const std::string& folder);
    // Removes everything inside a folder path that ends with "/"; a path without the final
    // "/" removes nothing (joining it with the entries would name other files).
    static void removeAllFilesInFolder(const std::string& folder);

    static std::optional<std::filesystem::file_time_type> filePathModificationDate(const std::string& path);
    static bool setFilePathModificationDate(const std::string& path, std::filesystem::file_time_type date);
    static bool fileExistsAtPathAndHaveSameModificationDateOf(const std::string& path, const std::string& other);
    static void copyFileModificationDateFrom(const std::string& from, const std::string& to);

    // Free megabytes for the user on the volume of the Documents folder (or of its nearest
    // existing parent); 0 when unknown.
    int getAvailableMegabytesOnMainVolume() const;
    // Bytes in all regular files under the folder, counted in 64 bits; the process's
    // working folder is left alone. Symbolic links are not followed.
    static std::uint64_t sizeOfDirectory(const std::string& path);

    const Platform::Folders& folders() const { return folders_; }

private:
    Platform::Folders folders_;
    bool privateReady_ = false;
};
