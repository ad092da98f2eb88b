#pragma once
// Parts of the program that pull in many libraries (FFmpeg, WebKitGTK, avahi, libsecret) are
// modules of their own, opened on first use instead of being mapped and relocated at every start. Each
// exports one function, taking nothing and returning a table of its entry points.

#include <string>

namespace Platform {

// Opens the module at `path` once (it stays open for the program's life) and returns the
// table its function `symbol` gives; nullptr when it cannot be loaded, with the reason, which
// names the module as `what`, in error. Any thread; later calls answer as the first did.
const void* OpenModuleEntryPoints(const std::string& path, const char* symbol, const std::string& what,
                                  std::string& error);

template <class EntryPoints>
const EntryPoints* OpenModule(const std::string& path, const char* symbol, const std::string& what, std::string& error)
{
    return static_cast<const EntryPoints*>(OpenModuleEntryPoints(path, symbol, what, error));
}

} // namespace Platform
