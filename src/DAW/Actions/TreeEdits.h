#pragma once
// Property changes of the clip edits: through the item's project's undo history, or past it.

#include "DAW/Project.h"

namespace Vorn::DAW::Actions {

inline juce::UndoManager* undoManagerOf(const Project::Item& item)
{
    return item.getProject() != nullptr ? item.getProject()->getUndoManager() : nullptr;
}

inline void setUndoable(Project::Item& item, const juce::Identifier& property, const juce::var& value)
{
    item.getNode().setProperty(property, value, undoManagerOf(item));
}

inline void setWithoutUndo(Project::Item& item, const juce::Identifier& property, const juce::var& value)
{
    item.getNode().setProperty(property, value, nullptr);
}

} // namespace Vorn::DAW::Actions
