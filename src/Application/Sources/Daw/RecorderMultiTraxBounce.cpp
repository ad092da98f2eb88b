// The recorder's bounces, pasted audio and drums channel on the studio's bridge.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/RecorderMultiTrax.h"

bool RecorderMultiTrax::BounceTracksNoMasterCompAndEqTo(const std::string& path)
{
    return bridge_.BounceTracksNoMasterCompAndEqTo(path.c_str());
}

bool RecorderMultiTrax::BounceTo(const std::string& path, int track)
{
    return isTrack(track) && bridge_.BounceTo(path.c_str(), track);
}

void RecorderMultiTrax::BounceTracksAbort() { bridge_.BounceTracksAbort(); }

bool RecorderMultiTrax::DocumentReplaceTrack(int track, const std::string& path, bool isTemporary)
{
    return isTrack(track) && bridge_.DocumentReplaceTrack(track, path.c_str(), isTemporary);
}

bool RecorderMultiTrax::ReplaceAllTracksWith(const std::string& path)
{
    auto* project = bridge_.Engine().getProject();
    const juce::File source(juce::String::fromUTF8(path.c_str()));
    if (project == nullptr || !isTrack(0) || !source.existsAsFile())
        return false;
    // Moving the file into the project is what can fail (a full disk, a folder that refuses
    // it); it happens before any track is cleared, and the move that follows stays in the
    // same folder.
    const auto audio = project->getAudioDir();
    if (audio.createDirectory().failed())
        return false;
    const auto staged = audio.getNonexistentChildFile("Bounce", ".wav", true);
    if (!source.moveFileTo(staged))
        return false;
    bridge_.CleanupCurrentDocument();
    if (bridge_.DocumentReplaceTrack(0, staged.getFullPathName().toRawUTF8(), true))
        return true;
    staged.moveFileTo(source);
    return false;
}

void RecorderMultiTrax::ResetUndoManager() { bridge_.ResetUndoManager(); }

// ---- the drums channel

float RecorderMultiTrax::DrumsVolume() const { return bridge_.Drums().GetVolume(); }
void RecorderMultiTrax::SetDrumsVolume(float value) { bridge_.Drums().SetVolume(value); }
float RecorderMultiTrax::DrumsSend1() const { return bridge_.Drums().GetSend1(); }
void RecorderMultiTrax::SetDrumsSend1(float value) { bridge_.Drums().SetSend1(value); }
float RecorderMultiTrax::DrumsSend2() const { return bridge_.Drums().GetSend2(); }
void RecorderMultiTrax::SetDrumsSend2(float value) { bridge_.Drums().SetSend2(value); }
bool RecorderMultiTrax::IsDrumsSolo() const { return bridge_.Drums().IsSolo(); }
void RecorderMultiTrax::SetDrumsSolo(bool solo) { bridge_.Drums().SetSolo(solo); }
bool RecorderMultiTrax::IsDrumsMute() const { return bridge_.Drums().IsMute(); }
void RecorderMultiTrax::SetDrumsMute(bool mute) { bridge_.Drums().SetMute(mute); }
float RecorderMultiTrax::DrumsLevel() const { return bridge_.Drums().Level(); }
