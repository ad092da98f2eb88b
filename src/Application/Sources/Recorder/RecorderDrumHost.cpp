#include "Application/Sources/Recorder/RecorderDrumHost.h"

#include "Application/Sources/Recorder/RecorderViewController.h"

void RecorderDrumHost::onDrumEngineSoundsLoaded(DrumMachine* machine)
{
    answers_->onDrumEngineSoundsLoaded(machine);
    if (recorder_.openLastProjectOrCreateDefault())
        recorder_.saveAndReloadCurrentPreset();
    if (onProjectOpened_)
        onProjectOpened_();
}

bool RecorderDrumHost::onDrumEngineIsRecording(DrumMachine*) { return recorder_.isRecording(); }
