#include "Platform/UI/WebKit/WebKitModule.h"

#include <dlfcn.h>

#include <map>

namespace Platform::UI {

namespace {
struct Loaded {
    const WebKitEntryPoints* entries = nullptr;
    std::string error;
};
} // namespace

const char* builtWebKitModule() { return TONEWELL_WEBKIT_MODULE; }

const WebKitEntryPoints* openWebKitModule(const std::string& path, std::string& error)
{
    static std::map<std::string, Loaded> opened;
    auto [at, first] = opened.try_emplace(path);
    Loaded& loaded = at->second;
    if (first) {
        // Kept open for the program's life: GTK and WebKit cannot be unloaded once started.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            loaded.error = std::string("the WebKit module did not load (") + (why ? why : path.c_str()) + ")";
        } else if (auto entry = reinterpret_cast<WebKitEntryPointsFunction>(dlsym(module, kWebKitEntryPointsSymbol));
                   !entry || !(loaded.entries = entry())) {
            loaded.error = std::string("the WebKit module has no ") + kWebKitEntryPointsSymbol;
        }
    }
    if (!loaded.entries)
        error = loaded.error;
    return loaded.entries;
}

} // namespace Platform::UI
