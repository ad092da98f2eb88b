#pragma once
// The open studio document: the project tree in memory, the file it belongs to, its changed
// flag and the undo history every edit of the tree passes through. Any change anywhere in
// the tree marks the document changed and broadcasts a change message.
// Everything here belongs to the main thread.

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <cstdint>

namespace Platform {
class AlertSink;
}

namespace Vorn::DAW {

class Project : public juce::ChangeBroadcaster, private juce::ValueTree::Listener {
public:
    class Item;

    // Reads the file when it holds XML: its document element becomes the tree whatever its
    // tag (loadDocument checks; this does not). Missing ids, the main group and the title
    // are filled in, and the document starts unchanged.
    Project(const juce::File& file, const juce::String& fileExtension);
    ~Project() override;

    // The document.
    const juce::File& getFile() const { return file_; }
    void setFile(const juce::File& file) { file_ = file; }
    const juce::String& getFileExtension() const { return fileExtension_; }
    juce::String getFileWildcard() const { return "*" + fileExtension_; }
    bool hasChangedSinceSaved() const { return changedSinceSaved_; }
    // Broadcasts when the flag flips.
    void setChangedFlag(bool hasChanged);
    // Marks the document changed and broadcasts.
    void changed();

    // Reads a project file in place of the current tree; on success the document takes the
    // file and is unchanged. A failure keeps the tree and the file.
    juce::Result loadFrom(const juce::File& file);
    // Writes the project to its file or to another one (which the document then takes).
    // A failure keeps the old file on disk and the document's old file name, and is shown
    // on the alert sink when there is one.
    juce::Result save();
    juce::Result saveAs(const juce::File& file);
    // Where save failures are shown; not owned, may be null.
    void setAlertSink(Platform::AlertSink* alerts) { alerts_ = alerts; }

    // The file format itself: parse and replace the tree, or write the tree.
    juce::Result loadDocument(const juce::File& file);
    juce::Result saveDocument(const juce::File& file);

    static juce::File getLastDocumentOpened();
    static void setLastDocumentOpened(const juce::File& file);

    Item getMainGroup();
    juce::ValueTree getProjectRoot() const { return tree_; }
    juce::String getDocumentTitle() const;
    void setTitle(const juce::String& title);
    // Copies the title into the root before a save.
    void updateProjectSettings();

    // The "Audio" folder beside the project file.
    juce::File getAudioDir() const;
    // Empty text gives no file, an absolute path that file, anything else the file of that
    // name beside the project file.
    juce::File resolveFilename(const juce::String& name) const;

    Item createNewGroup();
    Item createNewItem(const juce::Identifier& type, const juce::String& name);
    // A deep copy that keeps the ids it copies; only missing ones are filled.
    Item createCopyItem(const Item& item);
    // Points a clip at an audio file placed at the start sample; false when no reader
    // accepts the file (the clip then keeps its type and file names only).
    bool initAudioClipItem(Item& clip, const juce::File& audioFile, std::int64_t startSample);

    juce::UndoManager* getUndoManager() { return &undoManager_; }
    void newTransaction(const juce::String& name);

    // 1, 2, 3, ... for each project object; not saved.
    int getNextTrackUID() { return ++trackUidCounter_; }
    // The next clip number after the playlist's last one, stored back into the playlist.
    int getNextClipUID();
    // The track's audio clip with that number, searched from the last clip; invalid if none.
    Item getClipItemForTrack(const Item& track, int clipId);
    bool getSnapState();

    void setLastSelectedClip(const Item& clip);
    juce::ValueTree getLastSelectedClip() const { return lastSelectedClip_; }

    // A new item id: seven random letters and digits.
    static juce::String createItemId();

private:
    void replaceTree(const juce::ValueTree& tree);
    void setMissingDefaultValues();

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override { changed(); }
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { changed(); }
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override { changed(); }
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override { changed(); }

    juce::ValueTree tree_;
    juce::ValueTree lastSelectedClip_;
    juce::UndoManager undoManager_{30000, 30};
    int clipCounter_ = 0;
    int trackUidCounter_ = 0;

    juce::File file_;
    juce::String fileExtension_;
    bool changedSinceSaved_ = false;
    Platform::AlertSink* alerts_ = nullptr;

    // Views that outlive a project (a change adapter on its undo manager) ask through a
    // weak reference whether it still lives. Last, so it clears before the rest goes.
    JUCE_DECLARE_WEAK_REFERENCEABLE(Project)
};

// A handle on one node of a project's tree. Copies refer to the same node; a handle without
// a node is invalid, reads defaults and writes nothing.
class Project::Item {
public:
    Item() = default;
    Item(Project* project, const juce::ValueTree& node) : project_(project), node_(node) {}

    juce::ValueTree& getNode() { return node_; }
    const juce::ValueTree& getNode() const { return node_; }
    // Bound to the node's name; writes through it bypass the undo history.
    juce::Value getName();
    bool isValid() const { return node_.isValid(); }
    bool isGroup() const;
    int getNumChildren() const { return node_.getNumChildren(); }
    Item getChild(int index) const;
    Project* getProject() const { return project_; }

    // This item when its name matches, else the first match depth first among a group's
    // children, each group's children tried from the last to the first.
    Item findItemWithName(const juce::String& name) const;
    Item createCopy() const;
    // For a FILE item the file it names; otherwise no file.
    juce::File getFile() const;
    // The main group is its own parent.
    Item getParent() const;

    void addChild(const Item& child, int index, bool undoable);
    void removeItemFromProject(bool undoable);
    // Gives this node and, for a group, its children their missing ids, and FILE items
    // their file's name.
    void initialiseNodeValues();

    bool operator==(const Item& other) const { return project_ == other.project_ && node_ == other.node_; }

private:
    juce::UndoManager* undoManagerIf(bool undoable) const;

    Project* project_ = nullptr;
    juce::ValueTree node_;
};

} // namespace Vorn::DAW
