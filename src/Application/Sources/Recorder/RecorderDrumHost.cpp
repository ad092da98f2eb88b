/*
 * Answers the drum machine's calls by passing them to the recorder screen, its studio and the
 * shared transport. It stores no transport, loop or mixer state of its own: loop bounds live in
 * the recorder, the loop and record states are read from button values, and the drums channel
 * lives in the studio. The studio is fetched anew for each call and may be null; setters then do
 * nothing and getters return 0, false or an empty string. Outlets may be null too and are tested
 * before use.
 */
#include "Application/Sources/Recorder/RecorderDrumHost.h"

#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"
#include "Application/Sources/Recorder/RecorderViewController.h"

#include <cstdio>

void RecorderDrumHost::onDrumEngineTransportPlay(DrumMachine*)
{
    // hitPlay serves for both starting and stopping, so the state is tested first; without the
    // test a play request during playback would stop it.
    if (!recorder_.isPlaying())
        recorder_.hitPlay();
}

void RecorderDrumHost::onDrumEngineTransportStop(DrumMachine*)
{
    if (recorder_.isPlaying())
        recorder_.hitPlay();
}

bool RecorderDrumHost::onDrumEngineTransportIsPlaying(DrumMachine*) { return recorder_.isPlaying(); }

bool RecorderDrumHost::onDrumEngineTransportLoopIsEnabled(DrumMachine*)
{
    // This tells whether the loop button can be used, not whether looping is on; the latter is the
    // button's value, read in onDrumEngineLoopGetActive.
    return recorder_.mpLoopButton && recorder_.mpLoopButton->isEnabled();
}

void RecorderDrumHost::onDrumEngineTransportSetHead(DrumMachine*, int frame)
{
    if (auto* studio = recorder_.multiTrax())
        studio->SetPosition(frame);
}

void RecorderDrumHost::onDrumEngineLoopSetActive(DrumMachine*, bool active, int in, int out)
{
    // The bounds are kept in the recorder, where onDrumEngineLoopGetActive reads them back; the
    // studio call below passes just the on or off state.
    recorder_.loopStart_ = in;
    recorder_.loopEnd_ = out;
    if (recorder_.mpLoopButton)
        recorder_.mpLoopButton->setValue(active ? 1.0f : 0.0f);
    if (auto* studio = recorder_.multiTrax())
        studio->SetLoopActive(active);
    recorder_.checkMarkersSet();
    // The flag is inverted: an active loop passes false, a cleared one true.
    recorder_.updateRecControlsStatus(!active);
}

void RecorderDrumHost::onDrumEngineLoopGetActive(DrumMachine*, bool* active, int* in, int* out)
{
    // Any of the three pointers may be null when the caller does not want that value. A layout
    // without the loop button reports an inactive loop.
    if (active)
        *active = recorder_.mpLoopButton && recorder_.mpLoopButton->value() != 0;
    if (in)
        *in = recorder_.loopStart_;
    if (out)
        *out = recorder_.loopEnd_;
}

void RecorderDrumHost::onDrumEngineBpmTapTempo(DrumMachine*)
{
    // The tempo is taken from the tapper only when Tap returns true; other taps leave the
    // transport as it was.
    if (!recorder_.tapper_.Tap())
        return;
    IStudioTransport::shared().setBpm(recorder_.tapper_.CurrentBPM());
    if (recorder_.tablet_)
        recorder_.updateBPMLabel();
}

void RecorderDrumHost::onDrumEngineBpmUpdated(DrumMachine* machine)
{
    // With a null machine the tempo stays unchanged, yet the label is still refreshed.
    if (machine)
        IStudioTransport::shared().setBpm(machine->currentBpm());
    recorder_.updateBPMLabel();
}

void RecorderDrumHost::onDrumEngineSetSend1(DrumMachine*, float value)
{
    if (auto* studio = recorder_.multiTrax())
        studio->SetDrumsSend1(value);
}

void RecorderDrumHost::onDrumEngineSetSend2(DrumMachine*, float value)
{
    if (auto* studio = recorder_.multiTrax())
        studio->SetDrumsSend2(value);
}

float RecorderDrumHost::onDrumEngineGetSend1(DrumMachine*)
{
    auto* studio = recorder_.multiTrax();
    return studio ? studio->DrumsSend1() : 0.0f;
}

float RecorderDrumHost::onDrumEngineGetSend2(DrumMachine*)
{
    auto* studio = recorder_.multiTrax();
    return studio ? studio->DrumsSend2() : 0.0f;
}

void RecorderDrumHost::onDrumEngineSetVolume(DrumMachine*, float value)
{
    if (auto* studio = recorder_.multiTrax())
        studio->SetDrumsVolume(value);
}

void RecorderDrumHost::onDrumEngineSetSolo(DrumMachine*, bool on)
{
    if (auto* studio = recorder_.multiTrax())
        studio->SetDrumsSolo(on);
}

void RecorderDrumHost::onDrumEngineSetMute(DrumMachine*, bool on)
{
    if (auto* studio = recorder_.multiTrax())
        studio->SetDrumsMute(on);
}

float RecorderDrumHost::onDrumEngineGetVolume(DrumMachine*)
{
    auto* studio = recorder_.multiTrax();
    return studio ? studio->DrumsVolume() : 0.0f;
}

bool RecorderDrumHost::onDrumEngineGetSolo(DrumMachine*)
{
    auto* studio = recorder_.multiTrax();
    return studio && studio->IsDrumsSolo();
}

bool RecorderDrumHost::onDrumEngineGetMute(DrumMachine*)
{
    auto* studio = recorder_.multiTrax();
    return studio && studio->IsDrumsMute();
}

float RecorderDrumHost::onDrumEngineGetLevel(DrumMachine*)
{
    auto* studio = recorder_.multiTrax();
    // At a linear level of 1, which is 0 dB, the drum curve gives 0.8.
    return studio ? recorder_.displayMappers().drumLevel.Convert(studio->DrumsLevel()) : 0.0f;
}

void RecorderDrumHost::onDrumEngineFileRenderedAtPath(DrumMachine*, const std::string& path)
{
    recorder_.fileRenderedAtPath(path);
}

bool RecorderDrumHost::onDrumEngineIsRecording(DrumMachine*)
{
    return recorder_.recordButton && recorder_.recordButton->value() != 0;
}

void RecorderDrumHost::onDrumEngineSoundsLoaded(DrumMachine*)
{
    if (recorder_.openLastProjectOrCreateDefault())
        recorder_.saveAndReloadCurrentPreset();
    // Runs whether a project was opened or newly made, and after any reload of the preset, so the
    // listener finds the project in place.
    if (onProjectOpened_)
        onProjectOpened_();
}

std::string RecorderDrumHost::onDrumEngineRenderFilePrefix(DrumMachine*)
{
    auto* studio = recorder_.multiTrax();
    return studio ? studio->GetDocumentName() : std::string();
}

void RecorderDrumHost::enablePlay(bool enabled)
{
    if (recorder_.playButton)
        recorder_.playButton->setEnabled(enabled);
}

void RecorderDrumHost::onDrumMachineEngineStartsRender(DrumMachine*) { enablePlay(false); }

void RecorderDrumHost::onDrumMachineEngineEndsRender(DrumMachine*)
{
    enablePlay(true);
    // Puts the project's name back over the progress text that the render wrote into the same
    // label.
    if (auto* studio = recorder_.multiTrax(); studio && recorder_.documentNameLabel)
        recorder_.documentNameLabel->setText(studio->GetDocumentName());
}

void RecorderDrumHost::onDrumMachineEngineRenderProgress(DrumMachine*, float progress)
{
    if (!recorder_.documentNameLabel)
        return;
    char text[32];
    // Progress is a fraction: 0.05 becomes 5, padded to two places, so the digits keep their width
    // up to 99. The doubled percent sign prints a single one.
    std::snprintf(text, sizeof text, "Processing %2.0f%%", static_cast<double>(progress) * 100.0);
    recorder_.documentNameLabel->setText(text);
}
