#pragma once
// Holds the drum machine's activation lock for one scope: edits made meanwhile re-render the
// song once, when the scope ends, however it ends (a refusal, an early return or an
// exception). A lock left taken would stop every later render.

#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"

class SequenceActivationLock {
public:
    explicit SequenceActivationLock(DrumMachine& model) : model_(model) { model_.setSequenceActivationLock(true); }
    ~SequenceActivationLock() { model_.setSequenceActivationLock(false); }
    SequenceActivationLock(const SequenceActivationLock&) = delete;
    SequenceActivationLock& operator=(const SequenceActivationLock&) = delete;

private:
    DrumMachine& model_;
};
