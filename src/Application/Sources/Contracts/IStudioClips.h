#pragma once
// What the studio's clip views reach in the multitrack engine: its nodes (a track's node
// plays a clip's new span once told of the edit), its project and its transport.

#include "Application/Sources/Contracts/SharedContract.h"

namespace Vorn::DAW {
class Engine;
}

class IStudioClips : public SharedContract<IStudioClips> {
public:
    virtual ~IStudioClips() = default;

    // The studio's own engine; null while there is none.
    virtual Vorn::DAW::Engine* studioEngine() = 0;
};
