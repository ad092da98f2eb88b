/*
 * Builds the item tree of a new project and brings a loaded one into the shape the application
 * expects. Channels are items in the "Core" group that refer to each other by numeric id, and
 * those ids are looked up by channel type, so a channel must exist before another is wired to it.
 * New projects and repaired ones share the same channel builder and track wiring. For a loaded
 * project, sanitizeProject has to run before updatePhoneVersionToPad, which adds tracks but none
 * of the inputs or the master they connect to.
 */
#include "Application/Sources/Daw/Documents/DefaultProject.h"

#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "Application/Sources/Daw/MixerRows.h"
#include "DAW/Nodes/NodesFactory.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

#include <algorithm>

namespace DefaultProject {
namespace {

namespace Ids = Vorn::DAW::ProjectIds;
namespace Nodes = Vorn::DAW::Nodes;
using Vorn::DAW::Project;

// Looked up by name on each call, so the result is invalid when the group is missing;
// sanitizeProject is where that case is handled.
Project::Item core(Project& project) { return project.getMainGroup().findItemWithName("Core"); }

Project::Item addGroup(Project& project, const char* name)
{
    auto group = project.createNewGroup();
    group.getName() = name;
    // Inserted at the front, so the group added last comes first: in a new project "Core" stands
    // before "Playlist".
    project.getMainGroup().addChild(group, 0, false);
    return group;
}

Project::Item addCoreGroup(Project& project)
{
    auto group = addGroup(project, "Core");
    group.getNode().setProperty(Ids::sampleRate, 44100.0, nullptr);
    return group;
}

// Connects a track to the project's MIDI input, audio input and master, which must already be in
// "Core": a missing one is stored as connection 0. All three outputs, the main one and both sends,
// lead to the master.
void wireAudioTrack(Project& project, Project::Item& track)
{
    auto& node = track.getNode();
    const int master = getNodeIdOfType(project, Nodes::kMasterFxChannel);
    node.setProperty(Ids::inputMIDIConnection, getNodeIdOfType(project, Nodes::kMidiInput), nullptr);
    node.setProperty(Ids::inputConnection, getNodeIdOfType(project, Nodes::kAudioInput), nullptr);
    for (const auto* output : {&Ids::outputConnection, &Ids::aux1outputConnection, &Ids::aux2outputConnection})
        node.setProperty(*output, master, nullptr);
    node.setProperty(Ids::recButton, 0, nullptr);
    node.setProperty(Ids::monitorButton, 1, nullptr);
    node.setProperty(Ids::monitorDuringPlayback, 1, nullptr);
}

// The default channels, each inserted at the front of "Core", so the audio tracks come
// first there, track 0 (the last one made) at the top.
void addDefaultChannels(Project& project, bool withDrums)
{
    const auto add = [&project](int type) { return createChannelItem(project, project.getNextTrackUID(), type, 0); };
    // The graph's own ends come first because later channels look them up: the MIDI input below
    // needs the graph's MIDI input, the master needs the audio output, and drums and tracks need
    // the master. Changing this order would store 0 as a connection.
    for (int type : {Nodes::kGraphAudioInput, Nodes::kGraphAudioOutput, Nodes::kGraphMidiInput})
        add(type);
    auto input = add(Nodes::kAudioInput);
    input.getNode().setProperty(Ids::inputConnectionName, 0, nullptr);
    input.getNode().setProperty(Ids::inputConnectionName2, 1, nullptr);
    auto output = add(Nodes::kAudioOutput);
    output.getNode().setProperty(Ids::outputConnectionName, 0, nullptr);
    output.getNode().setProperty(Ids::outputConnectionName2, 1, nullptr);
    auto midi = add(Nodes::kMidiInput);
    midi.getNode().setProperty(Ids::inputMIDIConnection, getNodeIdOfType(project, Nodes::kGraphMidiInput), nullptr);
    auto master = add(Nodes::kMasterFxChannel);
    master.getNode().setProperty(Ids::outputConnection, getNodeIdOfType(project, Nodes::kAudioOutput), nullptr);
    if (withDrums) {
        auto drums = add(Nodes::kDrumsChannel);
        const int masterId = getNodeIdOfType(project, Nodes::kMasterFxChannel);
        for (const auto* out : {&Ids::outputConnection, &Ids::aux1outputConnection, &Ids::aux2outputConnection})
            drums.getNode().setProperty(*out, masterId, nullptr);
    }
    for (int t = 0; t < kAudioTracks; ++t) {
        auto track = add(Nodes::kAudioChannel);
        wireAudioTrack(project, track);
        // Only the last track made, which ends up at the top, is armed. This has to follow
        // wireAudioTrack, which clears recButton on each track.
        if (t == kAudioTracks - 1) {
            track.getNode().setProperty(Ids::recButton, 1, nullptr);
            track.getNode().setProperty(Ids::fxButton, true, nullptr);
        }
    }
}

} // namespace

// Characters not allowed in file names are removed, so the file's name can differ from the
// document's, and two document names can lead to the same file name. Opening, creating and
// renaming all have to get the path from here to agree on it.
juce::File projectFileIn(const juce::File& folder, const juce::String& documentName)
{
    return folder.getChildFile(juce::File::createLegalFileName(documentName) + kProjectFileExtension);
}

// Returns a project already saved to disk, owned by the caller, or null when the audio folder or
// the project file cannot be written. Files made before the failure are not removed.
std::unique_ptr<Project> create(const juce::File& file, const juce::String& title, bool withDrums)
{
    auto project = std::make_unique<Project>(juce::File(), kProjectFileExtension);
    project->setFile(file);
    project->setTitle(title);
    project->getProjectRoot().setProperty(Ids::projectVersion, "1.0.1", nullptr);
    auto playlistGroup = addGroup(*project, "Playlist");
    auto& playlist = playlistGroup.getNode();
    playlist.setProperty(Ids::lastClipId, 0, nullptr);
    playlist.setProperty(Ids::projectLength, 3600, nullptr);
    playlist.setProperty(Ids::playlistBpm, 120, nullptr);
    playlist.setProperty(Ids::loopStart, 0.0, nullptr);
    playlist.setProperty(Ids::loopEnd, 705600.0, nullptr);
    addCoreGroup(*project);
    // Takes already in the folder stay where they are.
    if (file.getSiblingFile("Audio").createDirectory().failed())
        return nullptr;
    // Needs the "Core" group added above, since createChannelItem inserts into it.
    addDefaultChannels(*project, withDrums);
    if (project->save().failed())
        return nullptr;
    // A fresh project counts as unmodified, which Touched relies on, and the cleared history keeps
    // an undo from taking the default channels apart.
    project->setChangedFlag(false);
    project->getUndoManager()->clearUndoHistory();
    return project;
}

// Makes one channel with neutral settings and inserts it into "Core" at the given position, 0
// being the front. The group must exist, and the caller must supply an id not used in it, because
// connections are resolved by that number. Wiring is left to the caller.
Project::Item createChannelItem(Project& project, int id, int channelType, int index)
{
    auto item = project.createNewItem(Ids::PROCESSOR, "Channel");
    auto& node = item.getNode();
    // Stored as text; getNodeIdOfType and updatePhoneVersionToPad read it back as a number.
    node.setProperty(Ids::filterId, juce::String(id), nullptr);
    node.setProperty(Ids::numChannels, 2, nullptr);
    node.setProperty(Ids::channelType, channelType, nullptr);
    node.setProperty(Ids::volumeFader, MixerRows::kUnityFader, nullptr);
    node.setProperty(Ids::auxFader1, 0.0, nullptr);
    node.setProperty(Ids::auxFader2, 0.0, nullptr);
    node.setProperty(Ids::panSlider, 0.5, nullptr);
    node.setProperty(Ids::fxButton, true, nullptr);
    node.setProperty(Ids::invertInputPhase, 0, nullptr);
    node.setProperty(Ids::mutedBySolo, 0, nullptr);
    for (const auto* knob : {&Ids::eqLowKnob, &Ids::eqMidKnob, &Ids::eqHiKnob})
        node.setProperty(*knob, 0.5, nullptr);
    node.setProperty(Ids::edited, false, nullptr);
    core(project).addChild(item, index, true);
    return item;
}

// Returns the id of the first channel of that type in tree order, or 0 when there is none. Callers
// store the result unchecked, so 0 ends up as the connection.
int getNodeIdOfType(Project& project, int channelType)
{
    const auto group = core(project);
    for (const auto& child : group.getNode())
        if (Vorn::DAW::Utilities::readInt(child[Ids::channelType]) == channelType)
            return Vorn::DAW::Utilities::readInt(child[Ids::filterId]);
    return 0;
}

// Adds audio tracks until the project has kAudioTracks of them; a project with that many or more
// is left unchanged.
void updatePhoneVersionToPad(Project& project)
{
    const auto group = core(project);
    int audioTracks = 0;
    int highestId = 0;
    for (const auto& child : group.getNode()) {
        if (Vorn::DAW::Utilities::readInt(child[Ids::channelType]) == Nodes::kAudioChannel)
            ++audioTracks;
        highestId = std::max(highestId, Vorn::DAW::Utilities::readInt(child[Ids::filterId]));
    }
    for (int k = 0; k < kAudioTracks - audioTracks; ++k) {
        // Ids are offset by the highest one in use, so that new tracks do not collide with loaded
        // channels: with 14 the highest and 1 from the counter, the id is 15. The position assumes
        // that the audio tracks come first in "Core": with 4 found and 8 wanted, the new ones go
        // to positions 4 to 7.
        auto track =
            createChannelItem(project, project.getNextTrackUID() + highestId, Nodes::kAudioChannel, audioTracks + k);
        wireAudioTrack(project, track);
    }
}

void sanitizeProject(Project& project, bool withDrums)
{
    auto group = core(project);
    if (!group.isValid())
        group = addCoreGroup(project);
    // Only an entirely empty group is filled. One with some channels keeps exactly those, even if
    // a type is missing.
    if (group.getNumChildren() == 0)
        addDefaultChannels(project, withDrums);
    // Every audio track is pointed at the MIDI input found now, replacing whatever connection the
    // file held. The loop's child is a handle onto the shared tree, so setting a property on it
    // changes the project itself.
    const int midi = getNodeIdOfType(project, Nodes::kMidiInput);
    for (auto child : group.getNode())
        if (Vorn::DAW::Utilities::readInt(child[Ids::channelType]) == Nodes::kAudioChannel)
            child.setProperty(Ids::inputMIDIConnection, midi, nullptr);
}

void removeStaleTemporaries(const juce::File& projectFile)
{
    // The names a save's temporary file takes: the stem, "_temp", a hex number, perhaps a
    // "(n)" that made it unique, and the extension.
    const auto stem = projectFile.getFileNameWithoutExtension() + "_temp";
    const auto extension = projectFile.getFileExtension();
    // Only files directly in the project's folder are looked at; the audio folder below it is not
    // entered.
    for (const auto& file : projectFile.getParentDirectory().findChildFiles(juce::File::findFiles, false)) {
        const auto name = file.getFileName();
        if (!name.startsWith(stem) || !name.endsWith(extension))
            continue;
        // What lies between stem and extension decides. For a project "Song", "_temp3fa" leaves
        // "3fa" and is deleted, and "_temp3fa(2)" is first cut to "3fa". "Song_tempo" leaves "o",
        // which is not hexadecimal, and stays.
        auto number = name.substring(stem.length(), name.length() - extension.length());
        if (number.endsWithChar(')') && number.containsChar('('))
            number = number.upToLastOccurrenceOf("(", false, false);
        // The empty case needs its own test because containsOnly is true for an empty string;
        // without it a file named just "Song_temp" would be deleted.
        if (number.isNotEmpty() && number.containsOnly("0123456789abcdefABCDEF"))
            file.deleteFile();
    }
}

// Counts and reports without changing the project. DocumentOpen keeps the text as its notice, and
// an empty string means that every audio track fits.
juce::String channelsLeftOut(Project& project)
{
    int audioTracks = 0;
    // Held here: the range of a loop does not keep the temporary core it is read from alive.
    const auto studio = core(project);
    for (const auto& child : studio.getNode())
        if (child.hasType(Ids::PROCESSOR) &&
            Vorn::DAW::Utilities::readInt(child[Ids::channelType]) == Nodes::kAudioChannel)
            ++audioTracks;
    if (audioTracks <= kAudioTracks)
        return {};
    return "the project has " + juce::String(audioTracks) + " audio tracks: the first " + juce::String(kAudioTracks) +
           " play, the rest stay in the file unplayed";
}

} // namespace DefaultProject
