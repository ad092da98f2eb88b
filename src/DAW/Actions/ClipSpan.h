#pragma once
// Where a clip lies: beat clips (clipType 1) by playStartBeat and playEndBeat, audio clips
// by playStartSample and playEndSample.

#include "DAW/Project.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

namespace Vorn::DAW::Actions {

inline bool isBeatClip(const Project::Item& clip)
{
    return Utilities::readInt(clip.getNode()[ProjectIds::clipType]) == 1;
}

struct ClipSpan {
    double start = 0.0;
    double end = 0.0;

    static ClipSpan of(const Project::Item& clip)
    {
        const auto& node = clip.getNode();
        if (isBeatClip(clip))
            return {Utilities::readDouble(node[ProjectIds::playStartBeat]),
                    Utilities::readDouble(node[ProjectIds::playEndBeat])};
        return {static_cast<double>(Utilities::readInt64(node[ProjectIds::playStartSample])),
                static_cast<double>(Utilities::readInt64(node[ProjectIds::playEndSample]))};
    }
};

} // namespace Vorn::DAW::Actions
