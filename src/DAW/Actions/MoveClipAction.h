#pragma once
// Moving a clip to a track and a new start, or copying it there; a move may punch the clip
// in over what lies under it. A copy leaves the source clip and its track alone.

#include "DAW/Project.h"

namespace Vorn::DAW::Actions {

class MoveClipAction {
public:
    MoveClipAction(const Project::Item& targetTrack, const Project::Item& clip, double newStart, bool copy, bool punch)
        : target_(targetTrack), clip_(clip), newStart_(newStart), copy_(copy), punch_(punch)
    {
    }
    void perform();

private:
    Project::Item target_;
    Project::Item clip_;
    double newStart_ = 0.0;
    bool copy_ = false;
    bool punch_ = false;
};

} // namespace Vorn::DAW::Actions
