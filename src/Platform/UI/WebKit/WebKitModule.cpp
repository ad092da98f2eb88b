/*
 * Ties the module path set at build time and the entry point symbol to the general module loader,
 * which does the opening.
 */
#include "Platform/UI/WebKit/WebKitModule.h"

#include "Platform/Modules/LoadableModule.h"

namespace Platform::UI {

const char* builtWebKitModule() { return TONEWELL_WEBKIT_MODULE; }

const WebKitEntryPoints* openWebKitModule(const std::string& path, std::string& error)
{
    return Platform::OpenModule<WebKitEntryPoints>(path, kWebKitEntryPointsSymbol, "WebKit", error);
}

} // namespace Platform::UI
