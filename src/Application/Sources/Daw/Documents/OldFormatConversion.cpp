/*
 * Turns an old song folder into clips and mixer settings in two passes. First convert runs
 * convertTrack for each old track, which moves the listed WAVs into the project's audio folder and
 * adds a clip for each, and saves. Then it reads tracks.xml once, gives that text to the mixer,
 * master effects and rig loaders, and saves again. When that file cannot be read the second pass
 * is skipped and the clips stand alone.
 */
#include "Application/Sources/Daw/Documents/OldFormatConversion.h"

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Engine/DspEngine.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "MTK/Nxux/CXXmlChunk.h"
#include "Platform/Folders/RegularFile.h"

#include <algorithm>
#include <string>

namespace OldFormatConversion {
namespace {

namespace Ids = Vorn::DAW::ProjectIds;
namespace Values = Vorn::DAW::Utilities;
using Vorn::DAW::Project;

constexpr int kOldTracks = 8;

// A second run over the same folder adds no clip for a file already moved: the source is gone and
// the target exists.
void convertTrack(DawMultiTrax& bridge, Project& project, const juce::File& folder, int track)
{
    const auto list = folder.getChildFile("T" + juce::String(track) + "_clips.txt");
    std::string text, problem;
    if (Platform::ReadRegularFile(list.getFullPathName().toStdString(), Platform::kLargestTextFileBytes, text,
                                  problem) != Platform::RegularFileRead::Read)
        return;
    juce::StringArray lines;
    lines.addLines(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    // The list is read by line position: "version", then "0", the clip count at index 3, and the
    // start of clip c at index 5 + c.
    if (lines.size() < 4 || lines[0].trim() != "version" || lines[1].trim() != "0")
        return;
    auto& record = bridge.Track(track);
    // Tested before any file is touched, since a WAV moved for a track without a node would end up
    // with no clip naming it.
    if (record.node == nullptr)
        return;
    // A count that is no number reads as 0 and gives no clips. The loop also stops where the list
    // ends: a count of 3 in a list of 7 lines reads only clips 0 and 1.
    const int count = std::min(lines[3].trim().getIntValue(), kMaxClipsPerTrack);
    const auto audio = project.getAudioDir();
    for (int c = 0; c < count && 5 + c < lines.size(); ++c) {
        // Track 2, clip 7 gives "T2_C007.wav"; the file keeps that name in the audio folder.
        const auto name = "T" + juce::String(track) + "_C" + juce::String(c).paddedLeft('0', 3) + ".wav";
        const auto from = folder.getChildFile(name);
        const auto to = audio.getChildFile(name);
        // A start outside the project's range is no place on the timeline: that clip's file
        // stays where it is. A move onto a file would delete it: only a file that moved
        // becomes a clip.
        const auto start = lines[5 + c].trim();
        // Read as a double so that digits too long for 64 bits become a huge number that fails the
        // range check, instead of wrapping round to a small frame.
        const double frame = start.getDoubleValue();
        // The move comes last because the tests run from left to right: nothing is moved until the
        // start and both paths have passed.
        if (!start.containsOnly("0123456789") || !(frame < static_cast<double>(Values::kLongestProjectFrames)) ||
            !from.existsAsFile() || to.exists() || !from.moveFileTo(to))
            continue;
        auto clip = project.createNewItem(Ids::AUDIOCLIP, "AudioClip");
        project.initAudioClipItem(clip, to, static_cast<std::int64_t>(frame));
        // The id is set before the clip joins the track, so the track never holds this clip
        // without one.
        clip.getNode().setProperty(Ids::clipId, project.getNextClipUID(), nullptr);
        record.SetProperty(Ids::edited, true);
        record.node->getItem().addChild(clip, 0, false);
    }
}

} // namespace

void convert(DawMultiTrax& bridge, const juce::File& folder)
{
    auto* project = bridge.Engine().getProject();
    if (project == nullptr)
        return;
    for (int t = 0; t < kOldTracks; ++t)
        convertTrack(bridge, *project, folder, t);
    // The WAVs have already left their old place, so the project that names them is saved before
    // the early return below can be taken.
    project->save();

    const auto oldXml = folder.getChildFile("tracks.xml");
    std::string text, problem;
    if (Platform::ReadRegularFile(oldXml.getFullPathName().toStdString(), Platform::kLargestTextFileBytes, text,
                                  problem) != Platform::RegularFileRead::Read)
        return;
    // Each track gets its own copy of the whole old file as its preset; a preset already there is
    // kept.
    for (int t = 0; t < kOldTracks; ++t) {
        const auto preset = folder.getChildFile("trackPreset" + juce::String(t) + ".xml");
        if (!preset.exists())
            oldXml.copyFileTo(preset);
    }
    loadParametersFromOldXml(bridge, text);
    bridge.MasterFx().LoadFromOldXml(text);
    bridge.MasterFx().ReloadFromItem();
    if (auto* dsp = bridge.GetDspEngine())
        dsp->CurrentPresetXmlLoad(text, true);
    project->save();
}

void loadParametersFromOldXml(DawMultiTrax& bridge, std::string_view text)
{
    const CXText::XmlChunk document(text);
    const auto master = document.chunkOf("tonewellmasterfx");
    auto& adapter = bridge.MasterFx();
    // This is only the range of indices tried; those that are no track parameter or have no name
    // are passed over in the loop.
    const int parameters = adapter.IsOctoTrack() ? 32 : 15;
    if (!master.nullChunk() && master.ChunkAsIntOf("version") <= 1) {
        for (int i = 0; i < bridge.RecordsCount(); ++i) {
            const auto track = master.chunkOf(("track" + std::to_string(i)).c_str());
            if (track.nullChunk())
                continue;
            for (int e = 0; e < parameters; ++e) {
                const char* name = adapter.ParamName(e);
                if (!adapter.IsTrackParameter(e) || name == nullptr)
                    continue;
                const auto value = track.chunkOf(name);
                if (!value.nullChunk())
                    bridge.SetMasterParam(i, e, juce::String(value.toPureText()).getFloatValue());
            }
        }
    }
    const auto multiTrack = document.chunkOf("multiTrack");
    if (multiTrack.nullChunk())
        return;
    for (int i = 0; i < bridge.RecordsCount(); ++i) {
        auto& record = bridge.Track(i);
        const auto track = multiTrack.chunkOf(("track" + std::to_string(i)).c_str());
        if (!track.nullChunk()) {
            record.SetProperty(Ids::soloButton, track.ChunkAsIntOf("solo") != 0);
            record.SetProperty(Ids::muteButton, track.ChunkAsIntOf("mute") != 0);
        }
        // Done for every track, listed in the old file or not. With armedTrack 3, track 3 gets its
        // effects back below and the others stay off.
        record.SetFx(false);
    }
    // Called once after the loop, so that it finds the solo flags of all tracks in place.
    bridge.SoloButtonPressed();
    const int armed = multiTrack.ChunkAsIntOf("armedTrack");
    // A number outside the tracks arms nothing here.
    if (armed >= 0 && armed < bridge.RecordsCount()) {
        bridge.Track(armed).SetArm(true);
        bridge.Track(armed).SetFx(true);
    }
}

} // namespace OldFormatConversion
