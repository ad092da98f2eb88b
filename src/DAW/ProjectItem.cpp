/*
 * Implements the handle through which the studio reads and edits single tree nodes. Searching and
 * initialising recurse through groups only, so children of other item types are not visited.
 * Structural edits take the project's undo manager on request, while ids and names are filled in
 * without it.
 */
#include "DAW/Project.h"

#include "DAW/ProjectIds.h"

namespace Vorn::DAW {

juce::Value Project::Item::getName()
{
    if (!isValid())
        return {};
    return node_.getPropertyAsValue(ProjectIds::name, nullptr);
}

bool Project::Item::isGroup() const { return node_.hasType(ProjectIds::GROUP) || node_.hasType(ProjectIds::MAINGROUP); }

Project::Item Project::Item::getChild(int index) const { return Item(project_, node_.getChild(index)); }

Project::Item Project::Item::findItemWithName(const juce::String& name) const
{
    if (!isValid())
        return *this;
    // The item itself is tested before its children, so a group hides a descendant of the same
    // name.
    if (node_[ProjectIds::name].toString() == name)
        return *this;
    if (isGroup())
        for (int i = getNumChildren() - 1; i >= 0; --i)
            if (auto found = getChild(i).findItemWithName(name); found.isValid())
                return found;
    return Item(project_, {});
}

Project::Item Project::Item::createCopy() const
{
    return project_ != nullptr ? project_->createCopyItem(*this) : Item();
}

juce::File Project::Item::getFile() const
{
    if (project_ == nullptr || !node_.hasType(ProjectIds::FILE))
        return {};
    return project_->resolveFilename(node_[ProjectIds::file].toString());
}

Project::Item Project::Item::getParent() const
{
    // The DAWPROJECT root above the main group is never reached this way, so a walk upwards must
    // stop at the main group and not wait for an invalid item.
    if (node_.hasType(ProjectIds::MAINGROUP))
        return *this;
    return Item(project_, node_.getParent());
}

void Project::Item::addChild(const Item& child, int index, bool undoable)
{
    if (isValid() && child.isValid())
        node_.addChild(child.node_, index, undoManagerIf(undoable));
}

void Project::Item::removeItemFromProject(bool undoable)
{
    // A detached node has no parent, and removing it does nothing.
    auto parent = node_.getParent();
    if (parent.isValid())
        parent.removeChild(node_, undoManagerIf(undoable));
}

void Project::Item::initialiseNodeValues()
{
    if (!isValid())
        return;
    if (!node_.hasProperty(ProjectIds::id))
        node_.setProperty(ProjectIds::id, createItemId(), nullptr);
    // Replaces the name on every call, even one already set: the file "Audio/kick.wav" gives
    // "kick.wav".
    if (node_.hasType(ProjectIds::FILE))
        node_.setProperty(ProjectIds::name, getFile().getFileName(), nullptr);
    if (isGroup())
        for (int i = getNumChildren() - 1; i >= 0; --i)
            getChild(i).initialiseNodeValues();
}

juce::UndoManager* Project::Item::undoManagerIf(bool undoable) const
{
    // With a null manager JUCE applies the edit without recording it.
    return undoable && project_ != nullptr ? project_->getUndoManager() : nullptr;
}

} // namespace Vorn::DAW
