#pragma once
// A studio project written by hand for the bridge tests: the graph's input, output and MIDI
// points, the meters, the master-effects channel, optionally the drums channel, and audio
// tracks with the mixer defaults (track 0 armed), wired as a new project wires them.

#include "DAW/Project.h"
#include "Support/TempFolder.h"

#include <juce_core/juce_core.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace StudioTest {

// Node ids of the fixed channels; audio track i has id kFirstTrack + i.
constexpr int kMasterId = 7;
constexpr int kDrumsId = 8;
constexpr int kFirstTrack = 9;

struct TrackSpec {
    std::string attributes; // extra attributes, replacing defaults of the same name
    std::string children;   // clip elements
};

inline std::string Attribute(const std::string& name, const std::string& value)
{
    return " " + name + "=\"" + value + "\"";
}

inline std::string ProjectXml(const std::vector<TrackSpec>& tracks, bool drums, const std::string& version = "1.0.1")
{
    std::string core;
    const auto channel = [](int id, int type, const std::string& rest, const std::string& children = {}) {
        return "<PROCESSOR id=\"N" + std::to_string(id) + "\" name=\"Channel\" filterId=\"" + std::to_string(id) +
               "\" numChannels=\"2\" channelType=\"" + std::to_string(type) + "\"" + rest + ">" + children +
               "</PROCESSOR>";
    };
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        juce::StringPairArray values;
        const auto set = [&values](const char* name, const char* value) { values.set(name, value); };
        set("inputMIDIConnection", "6");
        set("inputConnection", "4");
        set("outputConnection", "7");
        set("aux1outputConnection", "7");
        set("aux2outputConnection", "7");
        set("recButton", i == 0 ? "1" : "0");
        set("monitorButton", "1");
        set("monitorDuringPlayback", "1");
        set("volumeFader", "0.7273");
        set("auxFader1", "0.0");
        set("auxFader2", "0.0");
        set("panSlider", "0.5");
        set("fxButton", "1");
        set("eqLowKnob", "0.5");
        set("eqMidKnob", "0.5");
        set("eqHiKnob", "0.5");
        const auto extra = juce::XmlDocument::parse("<x " + juce::String(tracks[i].attributes) + "/>");
        if (extra != nullptr)
            for (int a = 0; a < extra->getNumAttributes(); ++a)
                values.set(extra->getAttributeName(a), extra->getAttributeValue(a));
        std::string rest;
        for (const auto& key : values.getAllKeys())
            rest += Attribute(key.toStdString(), values[key].toStdString());
        core += channel(kFirstTrack + static_cast<int>(i), 9, rest, tracks[i].children);
    }
    if (drums)
        core += channel(kDrumsId, 19,
                        Attribute("outputConnection", "7") + Attribute("aux1outputConnection", "7") +
                            Attribute("aux2outputConnection", "7") + Attribute("volumeFader", "0.7273") +
                            Attribute("panSlider", "0.5"));
    core += channel(kMasterId, 18, Attribute("outputConnection", "5"));
    core += channel(6, 7, Attribute("inputMIDIConnection", "3"));
    core += channel(5, 6, Attribute("outputConnectionName", "0") + Attribute("outputConnectionName2", "1"));
    core += channel(4, 5, Attribute("inputConnectionName", "0") + Attribute("inputConnectionName2", "1"));
    core += channel(3, 3, "");
    core += channel(2, 2, "");
    core += channel(1, 1, "");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DAWPROJECT id=\"P1\" name=\"Song\" projectVersion=\"" +
           version +
           "\"><MAINGROUP id=\"M1\" name=\"Song\">"
           "<GROUP id=\"G1\" name=\"Playlist\" lastClipId=\"0\" projectLength=\"3600\" playlistBpm=\"120\""
           " loopStart=\"0.0\" loopEnd=\"705600.0\"/>"
           "<GROUP id=\"G2\" name=\"Core\" sampleRate=\"44100.0\">" +
           core + "</GROUP></MAINGROUP></DAWPROJECT>";
}

inline std::vector<TrackSpec> Tracks(int count) { return std::vector<TrackSpec>(static_cast<std::size_t>(count)); }

// Writes the project into its own folder (with an empty "Audio" folder) and opens it.
inline std::unique_ptr<Vorn::DAW::Project> WriteProject(const std::filesystem::path& folder, const std::string& xml)
{
    std::filesystem::create_directories(folder / "Audio");
    const juce::File file((folder / "Song.daw").string());
    file.replaceWithText(xml);
    return std::make_unique<Vorn::DAW::Project>(file, ".daw");
}

} // namespace StudioTest
