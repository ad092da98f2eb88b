/*
 * Looks up the clip's track before removing the clip, since afterwards there is no parent to mark;
 * a detached clip changes nothing.
 */
#include "DAW/Actions/DeleteClipAction.h"

#include "DAW/Actions/TreeEdits.h"
#include "DAW/ProjectIds.h"

namespace Vorn::DAW::Actions {

void DeleteClipAction::perform()
{
    auto track = clip_.getParent();
    if (!track.isValid())
        return;
    setUndoable(track, ProjectIds::edited, true);
    clip_.removeItemFromProject(true);
}

} // namespace Vorn::DAW::Actions
