/*
 * Maps typeface names to font files through a fixed table. lookup reports a miss through an empty
 * path and a message; fileFor builds on it and turns each miss into the sans file, after telling
 * either the installed handler or stderr. The mutex guards the handler and the set of names
 * already warned about, while the table is constant once built and is read without it.
 */
#include "Platform/UI/Drawing/FontRegistry.h"

#include "Platform/UI/Constants.h"

#include <iostream>
#include <map>

namespace Platform::UI {

namespace {

// One row of the table: the file to load and the package to name when that file is absent.
struct Face {
    const char* file;
    const char* package;
};

const std::map<std::string, Face>& faces()
{
    using namespace Constants;
    static const std::map<std::string, Face> table = {
        {"system", {kSansFile, kSansPackage}},
        {"system-bold", {kSansBoldFile, kSansPackage}},
        {"Helvetica", {kSansFile, kSansPackage}},
        {"Helvetica-Bold", {kSansBoldFile, kSansPackage}},
        {"HelveticaNeue", {kSansFile, kSansPackage}},
        {"HelveticaNeue-Bold", {kSansBoldFile, kSansPackage}},
        {"Arial", {kSansFile, kSansPackage}},
        {"Arial-BoldMT", {kSansBoldFile, kSansPackage}},
        {"Liberation Sans", {kSansFile, kSansPackage}},
        {"Courier", {kMonoFile, kMonoPackage}},
        {"Courier-Bold", {kMonoBoldFile, kMonoPackage}},
        {"Menlo", {kMonoFile, kMonoPackage}},
        {"monospace", {kMonoFile, kMonoPackage}},
    };
    return table;
}

} // namespace

FontRegistry& FontRegistry::shared()
{
    static FontRegistry registry;
    return registry;
}

std::filesystem::path FontRegistry::lookup(const std::string& name, std::string& error) const
{
    const auto found = faces().find(name);
    if (found == faces().end()) {
        error = "no font file stands for the font \"" + name + "\"";
        return {};
    }
    std::filesystem::path file = found->second.file;
    // Checked on each call, so a file installed while the program runs is found the next time.
    if (!std::filesystem::is_regular_file(file)) {
        error = "the font file " + file.string() + " for \"" + name + "\" is missing (install " +
                found->second.package + ")";
        return {};
    }
    return file;
}

std::filesystem::path FontRegistry::fileFor(const std::string& name)
{
    std::string error;
    auto file = lookup(name, error);
    if (!file.empty())
        return file;
    // The handler is copied under the lock and called after it is released. The mutex is not
    // recursive, so a handler that itself calls setMissHandler would otherwise deadlock.
    MissHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = handler_;
        // The name is recorded only while no handler is set: a handler hears every miss, even
        // repeated ones, and a name it heard can still get its one warning later.
        if (!handler && !warned_.insert(name).second)
            return Constants::kSansFile;
    }
    if (handler)
        handler(error);
    else
        std::cerr << "tonewell: warning: " << error << "; drawing it with the sans\n";
    return Constants::kSansFile;
}

FontRegistry::MissHandler FontRegistry::setMissHandler(MissHandler handler)
{
    std::lock_guard lock(mutex_);
    // After the swap the parameter holds the previous handler, which lets a caller put it back
    // when done.
    std::swap(handler, handler_);
    return handler;
}

} // namespace Platform::UI
