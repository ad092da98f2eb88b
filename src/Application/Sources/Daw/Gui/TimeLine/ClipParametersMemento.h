#pragma once
// A clip's position, trim and fades as they were when a trim gesture began: every event of
// the gesture is measured from them. Sample counts.

#include "DAW/Project.h"

struct ClipParametersMemento {
    float playStartSample = 0;
    float playEndSample = 0;
    float waveStartSample = 0;
    float waveEndSample = 0;
    float fadeInSample = 0;
    float fadeOutSample = 0;

    // Keeps the six values of an audio clip item.
    void store(const Vorn::DAW::Project::Item& clip);
};
