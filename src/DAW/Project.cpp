/*
 * Keeps a project's tree, file, title and changed flag in step. Loading parses a file, checks its
 * root type, swaps the tree and fills in defaults; saving refreshes the root's title and hands the
 * tree to ProjectSaver. As the project listens to its own tree, even housekeeping edits raise the
 * changed flag, so loadFrom and saveAs clear it as their last step. Clip numbers and the snap
 * state are found through the item named Playlist.
 */
#include "DAW/Project.h"

#include "DAW/ProjectIds.h"
#include "DAW/ProjectSaver.h"
#include "DAW/ProjectXml.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Platform/Alerts/AlertSink.h"

#include <limits>

namespace Vorn::DAW {
namespace {

// One value for the whole process, shared by all projects and built on first use.
juce::File& lastDocumentOpened()
{
    static juce::File file;
    return file;
}

// Lookups compare this with an item's name property, so the two must stay identical.
const juce::String kPlaylistName = "Playlist";

} // namespace

Project::Project(const juce::File& file, const juce::String& fileExtension)
    : tree_(ProjectIds::DAWPROJECT), file_(file), fileExtension_(fileExtension)
{
    // When nothing valid is read, the empty DAWPROJECT tree made above stays in use.
    if (auto tree = ProjectXml::readFile(file); tree.isValid())
        tree_ = tree;
    setMissingDefaultValues();
    changedSinceSaved_ = false;
    // Listening starts only now, so filling in the defaults neither marks the new document changed
    // nor broadcasts.
    tree_.addListener(this);
}

Project::~Project() { tree_.removeListener(this); }

void Project::setChangedFlag(bool hasChanged)
{
    if (changedSinceSaved_ == hasChanged)
        return;
    changedSinceSaved_ = hasChanged;
    sendChangeMessage();
}

void Project::changed()
{
    // Unlike setChangedFlag this broadcasts even when the flag is already set, so that listeners
    // hear of later edits too. JUCE delivers the message asynchronously and may merge several into
    // one.
    changedSinceSaved_ = true;
    sendChangeMessage();
}

juce::Result Project::loadFrom(const juce::File& file)
{
    auto result = loadDocument(file);
    if (result.wasOk()) {
        file_ = file;
        setLastDocumentOpened(file);
        // Must follow loadDocument, whose filling of defaults can set the flag through the
        // listener.
        changedSinceSaved_ = false;
        sendChangeMessage();
    }
    return result;
}

juce::Result Project::save() { return saveAs(file_); }

juce::Result Project::saveAs(const juce::File& file)
{
    auto result = saveDocument(file);
    if (result.wasOk()) {
        setLastDocumentOpened(file);
        // Cleared after the write, because updateProjectSettings may itself have edited the tree
        // and set the flag.
        setChangedFlag(false);
        return result;
    }
    if (alerts_ != nullptr)
        alerts_->Show({"Couldn't save the project",
                       ("\"" + getDocumentTitle() + "\" could not be saved to " + file.getFullPathName() + ". " +
                        result.getErrorMessage())
                           .toStdString(),
                       {"OK"}});
    return result;
}

juce::Result Project::loadDocument(const juce::File& file)
{
    std::string problem;
    const auto tree = ProjectXml::readFile(file, &problem);
    // An invalid tree has no type and fails here as well. Nothing has been replaced yet, so the
    // current document survives.
    if (!tree.hasType(ProjectIds::DAWPROJECT))
        return juce::Result::fail(problem.empty() ? "it is no project file" : problem);
    replaceTree(tree);
    return juce::Result::ok();
}

juce::Result Project::saveDocument(const juce::File& file)
{
    updateProjectSettings();
    return ProjectSaver(*this, file).save();
}

juce::File Project::getLastDocumentOpened() { return lastDocumentOpened(); }

void Project::setLastDocumentOpened(const juce::File& file) { lastDocumentOpened() = file; }

void Project::replaceTree(const juce::ValueTree& tree)
{
    tree_.removeListener(this);
    tree_ = tree;
    // The handle refers to a node of the old tree and would keep that node alive.
    lastSelectedClip_ = {};
    tree_.addListener(this);
    // Runs with the listener attached, so a default filled in here marks the document changed
    // until the caller clears the flag.
    setMissingDefaultValues();
}

void Project::setMissingDefaultValues()
{
    if (!tree_.hasProperty(ProjectIds::id))
        tree_.setProperty(ProjectIds::id, createItemId(), nullptr);
    if (!tree_.getChildWithName(ProjectIds::MAINGROUP).isValid())
        tree_.addChild(juce::ValueTree(ProjectIds::MAINGROUP), 0, nullptr);
    getMainGroup().initialiseNodeValues();
    // Comes after the main group is ensured, since the title is read from that group's name.
    if (getDocumentTitle().isEmpty())
        setTitle("DAW Project");
}

Project::Item Project::getMainGroup() { return Item(this, tree_.getChildWithName(ProjectIds::MAINGROUP)); }

juce::String Project::getDocumentTitle() const
{
    return tree_.getChildWithName(ProjectIds::MAINGROUP)[ProjectIds::name].toString();
}

void Project::setTitle(const juce::String& title)
{
    tree_.setProperty(ProjectIds::name, title, &undoManager_);
    auto mainGroup = getMainGroup();
    if (mainGroup.isValid())
        mainGroup.getNode().setProperty(ProjectIds::name, title, nullptr);
}

void Project::updateProjectSettings() { tree_.setProperty(ProjectIds::name, getDocumentTitle(), nullptr); }

juce::File Project::getAudioDir() const { return file_.getSiblingFile("Audio"); }

juce::File Project::resolveFilename(const juce::String& name) const
{
    if (name.isEmpty())
        return {};
    if (juce::File::isAbsolutePath(name))
        return juce::File(name);
    return file_.getSiblingFile(name);
}

Project::Item Project::createNewGroup() { return createNewItem(ProjectIds::GROUP, "New Group"); }

Project::Item Project::createNewItem(const juce::Identifier& type, const juce::String& name)
{
    // The node belongs to no tree yet, so setting its properties reaches no listener and needs no
    // undo; the caller has to add it to a parent.
    juce::ValueTree node(type);
    node.setProperty(ProjectIds::id, createItemId(), nullptr);
    node.setProperty(ProjectIds::name, name, nullptr);
    return Item(this, node);
}

Project::Item Project::createCopyItem(const Item& item)
{
    Item copy(this, item.getNode().createCopy());
    copy.initialiseNodeValues();
    return copy;
}

void Project::newTransaction(const juce::String& name) { undoManager_.beginNewTransaction(name); }

int Project::getNextClipUID()
{
    auto playlist = getMainGroup().findItemWithName(kPlaylistName);
    // The playlist's stored number wins over the counter in memory, which is the fallback. With
    // lastClipId 7 this returns 8 and stores 8.
    clipCounter_ = Utilities::readInt(playlist.getNode()[ProjectIds::lastClipId], clipCounter_);
    // An exhausted counter keeps giving the largest id rather than overflowing.
    if (clipCounter_ < std::numeric_limits<int>::max())
        ++clipCounter_;
    // Written outside the undo history, so undoing the insertion of a clip does not make its
    // number available again.
    if (playlist.isValid())
        playlist.getNode().setProperty(ProjectIds::lastClipId, clipCounter_, nullptr);
    return clipCounter_;
}

Project::Item Project::getClipItemForTrack(const Item& track, int clipId)
{
    const auto& node = track.getNode();
    for (int i = node.getNumChildren() - 1; i >= 0; --i) {
        const auto child = node.getChild(i);
        // Only direct children of type AUDIOCLIP count. A clip without a clipId reads as -1 and so
        // matches no other number.
        if (child.hasType(ProjectIds::AUDIOCLIP) && Utilities::readInt(child[ProjectIds::clipId], -1) == clipId)
            return Item(this, child);
    }
    return Item(this, {});
}

bool Project::getSnapState()
{
    const auto playlist = getMainGroup().findItemWithName(kPlaylistName);
    if (!playlist.isValid())
        return false;
    const auto ruler = playlist.findItemWithName("Ruler");
    return Utilities::readBool(ruler.getNode()[ProjectIds::snapToGrid]);
}

void Project::setLastSelectedClip(const Item& clip) { lastSelectedClip_ = clip.getNode(); }

juce::String Project::createItemId()
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kLength = 7;
    juce::Random random; // seeded from the clocks and a global counter
    char id[kLength + 1] = {};
    // sizeof counts the terminating zero, so subtracting 1 leaves 62 characters and indexes 0 to
    // 61. The zeroed last element of id ends the string. Nothing checks the result against ids
    // already in use.
    for (int i = 0; i < kLength; ++i)
        id[i] = kAlphabet[random.nextInt(static_cast<int>(sizeof(kAlphabet) - 1))];
    return juce::String(id);
}

} // namespace Vorn::DAW
