#pragma once
// The vocabulary of the project tree: item types (element tags in the file) and property
// names (attributes), interned once and shared by every part of the studio.

#include <juce_core/juce_core.h>

namespace Vorn::DAW::ProjectIds {

#define TONEWELL_PROJECT_ID(name) inline const juce::Identifier name{#name};

// Properties of the document, its groups and its nodes.
TONEWELL_PROJECT_ID(projectVersion)
TONEWELL_PROJECT_ID(name)
TONEWELL_PROJECT_ID(file)
TONEWELL_PROJECT_ID(projectLength)
TONEWELL_PROJECT_ID(snapToGrid)
TONEWELL_PROJECT_ID(lastClipId)
TONEWELL_PROJECT_ID(sampleRate)
TONEWELL_PROJECT_ID(filterId)
TONEWELL_PROJECT_ID(numChannels)
TONEWELL_PROJECT_ID(channelType)
TONEWELL_PROJECT_ID(edited)
TONEWELL_PROJECT_ID(inputConnection)
TONEWELL_PROJECT_ID(inputMIDIConnection)
TONEWELL_PROJECT_ID(inputConnectionName)
TONEWELL_PROJECT_ID(inputConnectionName2)
TONEWELL_PROJECT_ID(outputConnection)
TONEWELL_PROJECT_ID(aux1outputConnection)
TONEWELL_PROJECT_ID(aux2outputConnection)
TONEWELL_PROJECT_ID(outputConnectionName)
TONEWELL_PROJECT_ID(outputConnectionName2)
TONEWELL_PROJECT_ID(id)

// Properties of clips.
TONEWELL_PROJECT_ID(clipId)
TONEWELL_PROJECT_ID(clipType)
TONEWELL_PROJECT_ID(updateAction)
TONEWELL_PROJECT_ID(audioFile)
TONEWELL_PROJECT_ID(fullAudioFile)
TONEWELL_PROJECT_ID(totalLength)
TONEWELL_PROJECT_ID(numAudioChannels)
TONEWELL_PROJECT_ID(waveStartSample)
TONEWELL_PROJECT_ID(waveEndSample)
TONEWELL_PROJECT_ID(playStartSample)
TONEWELL_PROJECT_ID(playEndSample)
TONEWELL_PROJECT_ID(fadeInSample)
TONEWELL_PROJECT_ID(fadeOutSample)
TONEWELL_PROJECT_ID(amplitude)
TONEWELL_PROJECT_ID(recordedBpm)
TONEWELL_PROJECT_ID(isSelected)
TONEWELL_PROJECT_ID(playStartBeat)
TONEWELL_PROJECT_ID(playEndBeat)
// Held in memory only: the saver never writes object values.
TONEWELL_PROJECT_ID(midiSequence)

// Item types.
TONEWELL_PROJECT_ID(DAWPROJECT)
TONEWELL_PROJECT_ID(MAINGROUP)
TONEWELL_PROJECT_ID(GROUP)
TONEWELL_PROJECT_ID(FILE)
TONEWELL_PROJECT_ID(PROCESSOR)
TONEWELL_PROJECT_ID(AUDIOCLIP)
TONEWELL_PROJECT_ID(AUDIOFREEZECLIP)
TONEWELL_PROJECT_ID(MIDICLIP)

// The playlist and mixer settings.
TONEWELL_PROJECT_ID(playlistBpm)
TONEWELL_PROJECT_ID(loopStart)
TONEWELL_PROJECT_ID(loopEnd)
TONEWELL_PROJECT_ID(loopActive)
TONEWELL_PROJECT_ID(channelName)
TONEWELL_PROJECT_ID(panSlider)
TONEWELL_PROJECT_ID(volumeFader)
TONEWELL_PROJECT_ID(auxFader1)
TONEWELL_PROJECT_ID(auxFader2)
TONEWELL_PROJECT_ID(muteButton)
TONEWELL_PROJECT_ID(soloButton)
TONEWELL_PROJECT_ID(mutedBySolo)
TONEWELL_PROJECT_ID(recButton)
TONEWELL_PROJECT_ID(monitorButton)
TONEWELL_PROJECT_ID(monitorDuringPlayback)
TONEWELL_PROJECT_ID(fxButton)
TONEWELL_PROJECT_ID(eqLowKnob)
TONEWELL_PROJECT_ID(eqMidKnob)
TONEWELL_PROJECT_ID(eqHiKnob)
TONEWELL_PROJECT_ID(invertInputPhase)

#undef TONEWELL_PROJECT_ID

} // namespace Vorn::DAW::ProjectIds
