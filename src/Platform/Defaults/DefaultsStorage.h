#pragma once
// Where the user defaults live between runs. The store reads everything once and writes
// everything back on synchronize.

#include "Platform/Defaults/DefaultsValue.h"
#include "Platform/Folders/AtomicFile.h"

#include <filesystem>

namespace Platform {

class DefaultsStorage {
public:
    virtual ~DefaultsStorage() = default;
    virtual DefaultsDictionary Load() = 0;
    // True when the values are stored; false leaves what was stored before.
    virtual bool Save(const DefaultsDictionary& values) = 0;
    // True when saving is refused for the whole run, because what is stored could not be
    // read and must not be written over (the reason was reported when loading).
    virtual bool RefusesToSave() const { return false; }
};

// Keeps the values in memory only, for tests; a second store over the same object sees
// what the first one saved, as a restarted process would.
class MemoryDefaultsStorage final : public DefaultsStorage {
public:
    DefaultsDictionary Load() override { return saved_; }
    bool Save(const DefaultsDictionary& values) override
    {
        saved_ = values;
        return true;
    }

private:
    DefaultsDictionary saved_;
};

// One JSON object in a file, replaced atomically on every save (through a symbolic link:
// the link's target is replaced and the link stays). Integers are JSON integers, floats
// JSON numbers with a fraction, dictionaries JSON objects; numbers are written and read
// without regard to the locale; one top-level entry a line, values without indentation, so
// the file's size follows its content. A file that cannot be parsed, whose top level is
// not an object, or that nests deeper than kMaxDepth levels is renamed aside to
// "<name>.corrupt" (with a number added when that exists), a warning goes to standard
// error, and the store starts empty: the damaged file is never overwritten unseen (when it
// cannot be renamed, saving fails). A file that exists but cannot be read (permission, not
// a regular file, a loop of links) gets a warning and the store starts empty without ever
// saving over it. Values of other JSON kinds are skipped.
class JsonFileDefaultsStorage final : public DefaultsStorage {
public:
    // The top-level object is level 1; the program itself writes no deeper than 2.
    static constexpr int kMaxDepth = 4;

    explicit JsonFileDefaultsStorage(std::filesystem::path path, AtomicWriteInterruption interruption = {});

    DefaultsDictionary Load() override;
    bool Save(const DefaultsDictionary& values) override;
    bool RefusesToSave() const override { return keptAsideFailed_ || unreadable_; }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    AtomicWriteInterruption interruption_;
    bool keptAsideFailed_ = false;
    bool unreadable_ = false;
};

} // namespace Platform
