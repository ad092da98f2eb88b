#pragma once
// What a row of the preset lists asks of its list: the entry's name, whether the list is in
// edit mode, whether the entry is locked, and what its delete and jump buttons do.

#include <string>

class PresetsRowSource {
public:
    virtual ~PresetsRowSource() = default;
    virtual std::string rowName(int row) const = 0;
    // "Preset %d" or "Category %d": the title of an entry without a name; empty for packs.
    virtual const char* unnamedTitle() const { return ""; }
    virtual bool isEditing() const { return false; }
    virtual bool rowLocked(int /*row*/) const { return false; }
    virtual void onDeleteRow(int /*row*/) {}
    virtual void onJumpRow(int /*row*/) {}
};
