#pragma once
// What the full tuner tells the screen that holds it (the tools panel): the tuner was
// switched, so its own tuner switch can follow, and the tuner was closed.

class IPitchwiseParent {
public:
    virtual ~IPitchwiseParent() = default;
    virtual void tunerRemoteTriggerWithValue(bool on) = 0;
    virtual void pitchwiseClosed() {}
};
