#pragma once
// What the player panel tests share: a song player that keeps what it is told (it loads any
// file that exists unless told to refuse it, and reports the channels it is given), small
// layouts of the panel and its rows with a cap image for the cursors, and the import tests'
// folders, clock, alerts and recorder.

#include "Application/Sources/Contracts/ISongPlayer.h"
#include "Application/Sources/Player/Gui/PlayerViewController.h"
#include "Application/Sources/Player/Import/ImportTaskFakes.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace PlayerTest {

struct FakeSongPlayer final : ISongPlayer {
    std::set<std::string> refused;
    std::map<std::string, int> channelsOf; // 2 when not named
    float duration = 0;
    std::vector<std::string> loads; // every load, "" for none
    std::string song;

    void setDelegate(KelvoAppPlayerDelegate* d) override { delegate_ = d; }
    KelvoAppPlayerDelegate* delegate() const override { return delegate_; }
    bool load(const char* path) override;
    bool hasSong() const override { return !song.empty(); }
    void setPlay(bool p) override { playing_ = p && hasSong(); }
    bool play() const override { return playing_; }
    void setLoop(bool l) override { loop_ = l; }
    bool loop() const override { return loop_; }
    void setMarkerA(float m) override { markerA_ = m; }
    void setMarkerB(float m) override { markerB_ = m; }
    float markerA() const override { return markerA_; }
    float markerB() const override { return markerB_; }
    void setMarkerAset(bool s) override { markerAset_ = s; }
    void setMarkerBset(bool s) override { markerBset_ = s; }
    bool markerAset() const override { return markerAset_; }
    bool markerBset() const override { return markerBset_; }
    void setVolume(float v) override { volume_ = v; }
    float volume() const override { return volume_; }
    void setTimeRatio(float r) override { timeRatio_ = r; }
    float timeRatio() const override { return timeRatio_; }
    void setPitchRatio(float r) override { pitchRatio_ = r; }
    float pitchRatio() const override { return pitchRatio_; }
    void setVoiceCancelActive(bool on) override { voiceCancel_ = on; }
    bool voiceCancelActive() const override { return voiceCancel_; }
    void setPosition(float p) override { position_ = p; }
    float position() const override { return position_; }
    float secondsDuration() const override { return hasSong() ? duration : 0; }
    int channels() const override;

private:
    KelvoAppPlayerDelegate* delegate_ = nullptr;
    bool playing_ = false, loop_ = false, markerAset_ = false, markerBset_ = false, voiceCancel_ = false;
    float markerA_ = 0, markerB_ = 1, volume_ = 0.8f, timeRatio_ = 1, pitchRatio_ = 1, position_ = 0;
};

// A 16-bit WAV at 44.1 kHz of silence, its header the plain 44 bytes the player reads.
void writeCanonicalWav(const std::string& path, int channels, std::uint32_t frames);

struct PanelFixture : ImportTest::ImportBench {
    static constexpr float kRowHeight = 44;

    explicit PanelFixture(bool tablet = false);
    ~PanelFixture();

    // A 16-bit WAV of a second at 44.1 kHz in Documents; its path.
    std::string writeWav(const std::string& name, int channels = 2);
    // Any other file in Documents; its path.
    std::string writeFile(const std::string& name, const std::string& bytes = "not audio");
    // The panel, its view loaded (which lists the songs).
    PlayerViewController& open();
    std::vector<std::string> rowTitles() const;
    int litRow() const; // -1 for none

    std::filesystem::path converted = folder / "private/converted";
    std::filesystem::path layouts = folder / "layouts";
    bool tablet;
    FakeSongPlayer songPlayer;
    std::unique_ptr<Platform::UI::ImageStore> images;
    std::unique_ptr<Platform::UI::LayoutLoader> loader;
    std::shared_ptr<PlayerViewController> panel;
};

} // namespace PlayerTest
