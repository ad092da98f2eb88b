/*
 * Opens modules with dlopen and remembers each outcome, success or failure, under its path, so a
 * failed load is not tried again and repeats its first error text.
 */
#include "Platform/Modules/LoadableModule.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace Platform {

namespace {
struct Loaded {
    const void* entries = nullptr;
    std::string error;
};
} // namespace

const void* OpenModuleEntryPoints(const std::string& path, const char* symbol, const std::string& what,
                                  std::string& error)
{
    static std::mutex lock;
    static std::map<std::string, Loaded> opened;
    // Held through dlopen and the entry call: a second caller waits for the finished result, and a
    // module must not call back into this function while it loads.
    std::lock_guard<std::mutex> hold(lock);
    // Only the path is the key; a later call with another symbol still gets the first call's
    // table.
    auto [at, first] = opened.try_emplace(path);
    Loaded& loaded = at->second;
    if (first) {
        // Never closed: what the module made (decoders, pages, threads) may live until the
        // program's very end.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            loaded.error = "the " + what + " module did not load (" + (why ? why : path) + ")";
        } else if (auto entry = reinterpret_cast<const void* (*)()>(dlsym(module, symbol)); !entry) {
            loaded.error = "the " + what + " module has no " + symbol;
        } else if (!(loaded.entries = entry())) {
            loaded.error = "the " + what + " module gave no entry points";
        }
    }
    // On success the caller's error string is left as it was.
    if (!loaded.entries)
        error = loaded.error;
    return loaded.entries;
}

} // namespace Platform
