#pragma once
// Cutting a clip in two at a position: the clip becomes the left piece and a copy, inserted
// at index 0 of its track, the right piece. A beat clip's MIDI events are split between
// them.

#include "DAW/Project.h"

namespace Vorn::DAW::Actions {

class CutClipAction {
public:
    // Reserves the new piece's id in the clip's project.
    CutClipAction(const Project::Item& clip, double position);
    void perform();

private:
    void cutAudio(Project::Item& rightPiece);
    void cutBeats(Project::Item& rightPiece);

    Project::Item clip_;
    double position_ = 0.0;
    int newClipId_ = 0;
    bool beats_ = false;
};

} // namespace Vorn::DAW::Actions
