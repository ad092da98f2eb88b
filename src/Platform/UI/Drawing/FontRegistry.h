#pragma once
// Which font file stands for which typeface name. Fonts load only from these files, never
// through a system fallback, so a render looks the same on every machine that has the
// packages. The sans names and the system font are Liberation Sans; monospace names are
// DejaVu Sans Mono.
//
// A name it does not know, or a file that is missing, goes to the miss handler and is drawn
// with the sans: by default the handler warns once per name on stderr, naming the package
// to install; the test host makes it a test failure.

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace Platform::UI {

class FontRegistry {
public:
    using MissHandler = std::function<void(const std::string& message)>;

    static FontRegistry& shared();

    // The file for a name; on a miss, the sans file after telling the handler.
    std::filesystem::path fileFor(const std::string& name);
    // Without fallback: empty and the reason when the name is unmapped or its file missing.
    std::filesystem::path lookup(const std::string& name, std::string& error) const;
    // Returns the handler it replaces; an empty handler restores the warning.
    MissHandler setMissHandler(MissHandler handler);

private:
    FontRegistry() = default;
    std::mutex mutex_;
    MissHandler handler_;
    std::set<std::string> warned_;
};

} // namespace Platform::UI
