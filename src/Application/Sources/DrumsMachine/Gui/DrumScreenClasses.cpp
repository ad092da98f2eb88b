/*
 * Enters the drum screen's classes in the registry under their names, each with the name of its
 * parent class, so that they can be looked up by name.
 */
#include "Application/Sources/DrumsMachine/Gui/DrumScreenClasses.h"

#include "Application/Sources/DrumsMachine/Gui/ObjectFinder.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsListCells.h"
#include "Application/Sources/DrumsMachine/Gui/TableListItem.h"
#include "Platform/UI/Views/ClassRegistry.h"

namespace DrumScreens {

void registerClasses(Platform::UI::ClassRegistry& registry)
{
    // ScrollViewItem being known as a DraggableItem marks an earlier run, so calling this again
    // adds nothing.
    if (registry.isKindOf("ScrollViewItem", "DraggableItem"))
        return;
    // Parents from this list come before the classes that name them, as DraggableItem,
    // ScrollViewItem and FillItem do; keep that order when adding one.
    registry.addClass<DraggableItem>("DraggableItem", "View");
    registry.addClass<ScrollViewItem>("ScrollViewItem", "DraggableItem");
    registry.addClass<FillItem>("FillItem", "ScrollViewItem");
    registry.addClass<TableListItem>("TableListItem", "DraggableItem");
    registry.addClass<TWDrumsScrollView>("TWDrumsScrollView", "ScrollView");
    registry.addClass<SequenceScrollView>("SequenceScrollView", "TWDrumsScrollView");
    registry.addClass<ObjectFinder>("ObjectFinder", "Responder");
    registry.addClass<StyleCell>("StyleCell", "TableViewCell");
    registry.addClass<SubstyleCell>("SubstyleCell", "TableViewCell");
    registry.addClass<TWDrumsCell>("TWDrumsCell", "TableViewCell");
}

} // namespace DrumScreens
