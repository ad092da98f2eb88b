/*
 * load decides what song holds, and hasSong, setPlay, secondsDuration and channels answer from it,
 * so a test loads a song before it starts playback. refused, channelsOf and duration are filled in
 * by the test beforehand; loads and song are there to be read afterwards. The remaining setters
 * store their value unchecked for the matching getter. No time passes in here: position changes
 * only through setPosition, and the delegate is kept but not called.
 */
#pragma once
// A song player that keeps what it is told: it loads any file that exists unless told to
// refuse it, and reports the channels it is given (2 for a song not named).

#include "Application/Sources/Contracts/ISongPlayer.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace TestSupport::UI {

struct FakeSongPlayer final : ISongPlayer {
    std::set<std::string> refused;
    std::map<std::string, int> channelsOf;
    float duration = 0;
    std::vector<std::string> loads; // every load, "" for none
    std::string song;

    void setDelegate(KelvoAppPlayerDelegate* d) override { delegate_ = d; }
    KelvoAppPlayerDelegate* delegate() const override { return delegate_; }
    bool load(const char* path) override
    {
        // Stopping comes before the path is judged, so a refused load also leaves the player
        // stopped and without a song.
        setPlay(false);
        loads.push_back(path ? path : "");
        song.clear();
        // Null is tested first because the lookup in refused would build a string from it. The
        // attempt is already in loads by now, whatever the answer.
        if (!path || refused.count(path) || !std::filesystem::exists(path))
            return false;
        song = path;
        return true;
    }
    bool hasSong() const override { return !song.empty(); }
    // Asking to play without a song leaves play() false.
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
    int channels() const override
    {
        // The key is the exact path given to load: with {"a.wav", 1} in the map, "a.wav" reports 1
        // and "./a.wav" reports 2.
        const auto named = channelsOf.find(song);
        return named == channelsOf.end() ? 2 : named->second;
    }
    void setIsDemoPlayer(bool demo) override { demo_ = demo; }
    bool isDemoPlayer() const override { return demo_; }

private:
    KelvoAppPlayerDelegate* delegate_ = nullptr;
    bool playing_ = false, loop_ = false, markerAset_ = false, markerBset_ = false, voiceCancel_ = false, demo_ = false;
    float markerA_ = 0, markerB_ = 1, volume_ = 0.8f, timeRatio_ = 1, pitchRatio_ = 1, position_ = 0;
};

} // namespace TestSupport::UI
