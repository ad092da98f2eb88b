#pragma once
// The screen a freeze run covers: the studio's bridge cannot link the screens, so the main
// screen hands itself in through this. Main thread.

class BounceInterface {
public:
    virtual ~BounceInterface() = default;
    // True when a freeze run starts: the interface stops its refresh and takes no touches
    // until the run has ended and the same call comes with false.
    virtual void disableGuiForBounce(bool disable) = 0;
};
