/*
 * Builds a player panel that needs none of the program's real resources. The constructor writes
 * small layouts and one image into the fixture's folder, then installs a strict loader that reads
 * them. After that open() creates the panel, and the helpers write songs into the documents folder
 * or read the rows back. The loader is installed globally, so only one fixture may live at a time,
 * and the destructor takes things down in a fixed order.
 */
#include "Application/Sources/Player/Gui/PlayerPanelFixture.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>

namespace PlayerTest {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

Json frame(float x, float y, float w, float h) { return Json::array({x, y, w, h}); }

// Makes one layout node for a control. An empty action leaves the control without a handler, as
// for addSongButton, which tests must trigger themselves; a null image leaves out that key.
Json control(const char* kind, const char* outlet, float y, const char* action, const char* image = nullptr)
{
    // One side is made a std::string so that the characters are compared; two plain pointers would
    // compare addresses.
    Json node = {{"class", kind},
                 {"frame", frame(kind == std::string("UXLevelCursor") ? 60 : 10, y, 200, 30)},
                 {"outlet", outlet}};
    if (*action)
        node["actions"] = Json::array({{{"event", "valueChanged"}, {"selector", action}}});
    if (image)
        node["image"] = image;
    return node;
}

// The temporary stream is closed at the end of the statement, so the file is complete before the
// loader reads it.
void writeJson(const fs::path& file, const Json& json) { std::ofstream(file) << json.dump(1); }

// The panel's outlets, one under the other, and its row: what the panel needs of a layout.
void writeLayouts(const fs::path& folder)
{
    fs::create_directories(folder);
    Json subviews = Json::array();
    // Every control moves y on before using it: switches at 30 to 180, cursors at 210 to 300,
    // labels at 320 to 360. The song list then begins at 380 and ends at 580, inside the root's
    // 600.
    float y = 0;
    for (const auto& [outlet, action] : {std::pair{"addSongButton", ""}, std::pair{"playButton", "onPlay"},
                                         std::pair{"loopButton", "onLoop"}, std::pair{"setAbutton", "onSetA"},
                                         std::pair{"setBbutton", "onSetB"}, std::pair{"voiceCancel", "onVoiceCancel"}})
        subviews.push_back(control("UXSwitch", outlet, y += 30, action));
    for (const auto& [outlet, action] :
         {std::pair{"volumeCursor", "onVolumeTouched"}, std::pair{"positionCursor", "onPositionTouched"},
          std::pair{"timeCursor", "onTimeTouched"}, std::pair{"pitchCursor", "onPitchTouched"}})
        subviews.push_back(control("UXLevelCursor", outlet, y += 30, action, "TestCap"));
    for (const char* outlet : {"durationTime", "positionTime", "timeLabel"})
        subviews.push_back({{"class", "Label"}, {"frame", frame(10, y += 20, 100, 16)}, {"outlet", outlet}});
    subviews.push_back({{"class", "ScrollView"}, {"frame", frame(0, y += 20, 320, 200)}, {"outlet", "songsScroll"}});
    subviews.push_back({{"class", "View"}, {"frame", frame(0, 0, 320, 32)}, {"outlet", "footerView"}});
    const Json panel = {{"format", 1},
                        {"owner", "PlayerViewController"},
                        {"root", {{"class", "View"}, {"frame", frame(0, 0, 320, 600)}, {"subviews", subviews}}}};
    // The same panel goes out under both names, so that the phone and the tablet idiom each find a
    // layout.
    writeJson(folder / "Player.json", panel);
    writeJson(folder / "iPad_Player.json", panel);
    writeJson(
        folder / "PlayerItem.json",
        {{"format", 1},
         {"owner", "PlayerItemViewController"},
         {"root",
          {{"class", "View"},
           {"frame", frame(0, 0, 320, PanelFixture::kRowHeight)},
           {"subviews",
            Json::array(
                {{{"class", "Label"}, {"frame", frame(50, 10, 260, 20)}, {"outlet", "songName"}},
                 {{"class", "UXRadioSingle"}, {"frame", frame(5, 5, 34, 34)}, {"outlet", "songPlayButton"}}})}}}});
}

void writeCap(const fs::path& folder)
{
    fs::create_directories(folder);
    juce::Image cap(juce::Image::ARGB, 20, 20, true);
    cap.clear(cap.getBounds(), juce::Colours::white);
    juce::FileOutputStream out(juce::File((folder / "TestCap.png").string()));
    // JUCE opens an existing file for appending, so the position is reset and the old contents are
    // cut off before writing.
    out.setPosition(0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream(cap, out);
}

} // namespace

PanelFixture::PanelFixture(bool tablet_) : tablet(tablet_)
{
    // The files have to exist before the store and the loader are asked for them.
    writeLayouts(layouts);
    writeCap(folder / "images");
    images = std::make_unique<Platform::UI::ImageStore>(std::vector<fs::path>{folder / "images"}, tablet);
    // The loader receives a bare pointer to the image store, so images must outlive it. Any fault
    // it reports fails the running test through the handler below.
    loader = std::make_unique<Platform::UI::LayoutLoader>(std::vector<fs::path>{layouts}, images.get(), true);
    loader->setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
    Platform::UI::LayoutLoader::install(loader.get());
}

PanelFixture::~PanelFixture()
{
    // A test may never have called open(), so the panel can be null. A running task is released
    // while the panel still exists, then the panel goes, and the global loader pointer is cleared
    // last, before the loader itself is destroyed.
    if (panel)
        panel->releaseTask();
    panel.reset();
    Platform::UI::LayoutLoader::install(nullptr);
}

// Writes a silent 16-bit PCM file at 44100 Hz with the plain 44-byte header. The sizes are 32-bit,
// so frames * 2 * channels must stay below 4 GiB.
void writeCanonicalWav(const std::string& path, int channels, std::uint32_t frames)
{
    // WAV numbers are little-endian; shifting the bytes out makes the result independent of the
    // machine's own order.
    const auto put32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto put16 = [](std::string& s, std::uint32_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>((v >> 8) & 0xff));
    };
    const auto channelCount = static_cast<std::uint32_t>(channels);
    const std::uint32_t dataBytes = frames * 2 * channelCount;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the data. One second of
    // stereo has 176400 data bytes, so 176436 is written.
    put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, channelCount);
    put32(wav, 44100);
    put32(wav, 44100 * 2 * channelCount);
    put16(wav, 2 * channelCount);
    put16(wav, 16);
    wav += "data";
    put32(wav, dataBytes);
    wav.append(dataBytes, '\0');
    std::ofstream(path, std::ios::binary) << wav;
}

std::string PanelFixture::writeWav(const std::string& name, int channels)
{
    const auto path = (documents / name).string();
    writeCanonicalWav(path, channels, 44100);
    // The fake player is told the channel count under the very path string that is returned, so a
    // lookup must use the same spelling.
    songPlayer.channelsOf[path] = channels;
    return path;
}

std::string PanelFixture::writeFile(const std::string& name, const std::string& bytes)
{
    const auto path = documents / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

PlayerViewController& PanelFixture::open()
{
    panel = std::make_shared<PlayerViewController>(songPlayer, alerts, PlayerFolders{documents, converted, temporary},
                                                   tablet, &recorder);
    // The four progress views are replaced before view() is called, so the panel finds the fakes
    // from the start.
    for (auto* progress : {&panel->decodeWait, &panel->webWait, &panel->extractWait, &panel->toRecWait})
        *progress = std::make_shared<ImportTest::FakeView>();
    panel->view();
    return *panel;
}

std::vector<std::string> PanelFixture::rowTitles() const
{
    // Needs open() first; the titles come in the order of the panel's rows.
    std::vector<std::string> titles;
    for (const auto& row : panel->songRows())
        titles.push_back(row->songName->text());
    return titles;
}

int PanelFixture::litRow() const
{
    const auto& rows = panel->songRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->isSelected())
            return static_cast<int>(i);
    // No row is selected. If several were, the loop above would report only the first.
    return -1;
}

} // namespace PlayerTest
