/*
 * Keeps a recorder's whole state in public fields, which a test sets before a call and reads after
 * it. Most commands also append a line of text to a shared list, so a test can check their order
 * as well as their result; volume, pan, send and EQ writes change state silently. Nothing runs by
 * itself: the position stands still, and freezes and bounces only give a prepared answer, so the
 * test must play their progress and their end. The document calls are the exception, as some of
 * them make, copy or remove real folders below the working folder, which has to be set first.
 */
#pragma once
// A studio for the recorder's tests: the transport, eight tracks and the documents as plain
// state the test scripts, every write recorded in order ("SetPosition 22050").

#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Contracts/MultiTraxListener.h"

#include <array>
#include <map>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace RecorderTest {

class FakeRecorderStudio final : public IRecorderMultiTrax {
public:
    // One channel's state, used for the eight tracks and for the drums. The starting volume and
    // pan equal the factory values that GetMasterFactoryParam gives for types 1 and 2.
    struct Track {
        bool armed = false, fx = false, mute = false, solo = false, edited = false, data = false, clips = false;
        float volume = 0.7273f, pan = 0.5f, send1 = 0.0f, level = 0.0f;
        std::array<float, 3> eq{0.5f, 0.5f, 0.5f}; // low, mid, high
    };

    int64_t Position() const override { return position; }
    // Takes an int although the position is kept in 64 bits. A test that needs a later position
    // sets the field directly.
    void SetPosition(int frames) override
    {
        note("SetPosition " + std::to_string(frames));
        position = frames;
    }
    void TransportPlay() override
    {
        // Playing is only a flag. The position does not move until the test or the code under test
        // sets it.
        note("TransportPlay");
        playing = true;
    }
    void TransportStop() override
    {
        note("TransportStop");
        playing = false;
    }
    void TransportRecordStart() override
    {
        // Recording and playing are separate flags: starting one does not start the other, and
        // TransportStop leaves recording as it is. The caller has to give both commands.
        note("TransportRecordStart");
        recording = true;
    }
    void TransportRecordStop() override
    {
        note("TransportRecordStop");
        recording = false;
    }
    bool IsTransportStopped() const override { return !playing; }
    bool IsTransportRecording() const override { return recording; }
    void ArmRecordPreroll(int frames) override
    {
        note("ArmRecordPreroll " + std::to_string(frames));
        preroll = frames;
    }
    void SetRecordLatencySamples(int frames) override { note("SetRecordLatencySamples " + std::to_string(frames)); }
    void SetLoopActive(bool active) override
    {
        note(std::string("SetLoopActive ") + (active ? "1" : "0"));
        loopActive = active;
    }
    bool IsLoopActive() const override { return loopActive; }
    void SetLoopPoints(int start, int end) override
    {
        // The points are kept as given, without ordering them or checking them against the
        // position.
        note("SetLoopPoints " + std::to_string(start) + " " + std::to_string(end));
        loopStart = start;
        loopEnd = end;
    }
    int GetLoopStart() const override { return loopStart; }
    int GetLoopEnd() const override { return loopEnd; }
    int64_t MaxRecordFrames() const override { return maxRecordFrames; }

    int GetArmedTrack() const override
    {
        // The lowest armed track wins if a test has armed several through the fields.
        for (int i = 0; i < 8; ++i)
            if (tracks[static_cast<std::size_t>(i)].armed)
                return i;
        return -1;
    }
    void SetArm(int track, bool armed) override
    {
        // Noted before the track is checked, so a call with a bad number still shows in the list
        // though it changes nothing. The other track switches do the same.
        note("SetArm " + std::to_string(track) + " " + (armed ? "1" : "0"));
        if (!valid(track))
            return;
        // Arming is exclusive: with track 2 armed, SetArm(5, true) clears all eight and then arms
        // 5. Disarming touches only the track it names.
        if (armed)
            for (auto& t : tracks)
                t.armed = false;
        at(track).armed = armed;
    }
    bool IsFx(int track) const override { return valid(track) && at(track).fx; }
    void SetFx(int track, bool fx) override
    {
        note("SetFx " + std::to_string(track) + " " + (fx ? "1" : "0"));
        if (valid(track))
            at(track).fx = fx;
    }
    bool IsMute(int track) const override { return valid(track) && at(track).mute; }
    void SetMute(int track, bool mute) override
    {
        note("SetMute " + std::to_string(track) + " " + (mute ? "1" : "0"));
        if (valid(track))
            at(track).mute = mute;
    }
    bool IsSolo(int track) const override { return valid(track) && at(track).solo; }
    void SetSolo(int track, bool solo) override
    {
        note("SetSolo " + std::to_string(track) + " " + (solo ? "1" : "0"));
        if (valid(track))
            at(track).solo = solo;
    }
    // A track number outside 0 to 7 reads as 0 here and in the other level getters, and as false
    // in the switches.
    float Volume(int track) const override { return valid(track) ? at(track).volume : 0.0f; }
    void SetVolume(int track, float value) override
    {
        if (valid(track))
            at(track).volume = value;
    }
    float Pan(int track) const override { return valid(track) ? at(track).pan : 0.0f; }
    void SetPan(int track, float value) override
    {
        if (valid(track))
            at(track).pan = value;
    }
    float Send1(int track) const override { return valid(track) ? at(track).send1 : 0.0f; }
    void SetSend1(int track, float value) override
    {
        if (valid(track))
            at(track).send1 = value;
    }
    float Level(int track) const override { return valid(track) ? at(track).level : 0.0f; }
    bool LevelClips(int track) const override { return valid(track) && at(track).clips; }
    bool WasEdited(int track) const override { return valid(track) && at(track).edited; }
    // Worked out from two other flags, not stored: a track counts as frozen when its effect is on
    // and it is not armed. StartFreeze and Unfreeze don't change the answer; SetFx and SetArm do.
    bool IsFreezed(int track) const override { return valid(track) && at(track).fx && !at(track).armed; }
    bool TrackHasData(int track) const override { return valid(track) && at(track).data; }
    void EraseAudio(int track) override
    {
        note("EraseAudio " + std::to_string(track));
        // Only the data flag goes. The edited and clipping flags stay as the test set them.
        if (valid(track))
            at(track).data = false;
    }
    std::string GetDisplayTextForTrack(int track, int type) const override
    {
        return "track " + std::to_string(track) + " param " + std::to_string(type);
    }

    bool StartFreeze(int track) override
    {
        // The answer comes from startFreezeAnswer, whatever the track. FinishFreeze or
        // AbandonFreeze must be called by the code under test, and they too leave only a line.
        note("StartFreeze " + std::to_string(track));
        return startFreezeAnswer;
    }
    void FinishFreeze(int track) override { note("FinishFreeze " + std::to_string(track)); }
    void AbandonFreeze(int track) override { note("AbandonFreeze " + std::to_string(track)); }
    void Unfreeze(int track) override { note("Unfreeze " + std::to_string(track)); }
    void FreezeEditedTracks() override { note("FreezeEditedTracks"); }
    void SetBounceMode(bool on, bool fast) override
    {
        // The first digit is the mode and the second the speed: switching on without fast reads
        // "SetBounceMode 1 0".
        note(std::string("SetBounceMode ") + (on ? "1 " : "0 ") + (fast ? "1" : "0"));
    }
    void ReturnToRealtime() override { note("ReturnToRealtime"); }
    // The listener is kept but not owned, and the studio never calls it. A test fetches it here or
    // from the field to play the studio's events, so it has to stay alive that long.
    void SetDelegate(MultiTraxListener* listener) override { delegate = listener; }
    MultiTraxListener* Delegate() const override { return delegate; }

    void SetWorkingFolder(const std::string& folder) override { workingFolder = folder; }
    bool DocumentNew(const std::string& name) override
    {
        note("DocumentNew " + name);
        // A refused document leaves the present name, the folders and the openable names
        // untouched.
        if (!newSucceeds)
            return false;
        if (newMakesFolder) {
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(workingFolder) / name, ignored);
            // Only a document made with its folder becomes openable. With newMakesFolder off, a
            // test has to add the name itself before DocumentOpen can succeed.
            openable.insert(name);
        }
        documentName = name;
        return true;
    }
    bool DocumentOpen(const std::string& name) override
    {
        note("DocumentOpen " + name);
        // The set of names decides, not the disk, so a test can make a project that has a folder
        // fail to open, or open one that has none.
        if (!openable.count(name))
            return false;
        documentName = name;
        return true;
    }
    bool DocumentSave() override
    {
        note("DocumentSave");
        touched = false;
        return true;
    }
    bool DocumentRename(const std::string& name) override
    {
        note("DocumentRename " + name);
        // Only the current name changes. The folder and the openable names stay under the old one.
        documentName = name;
        return true;
    }
    // Both work on the project folders of the working folder, as the bridge does.
    bool DocumentDuplicate(const std::string& name) override
    {
        note("DocumentDuplicate " + name);
        std::error_code error;
        const auto to = std::filesystem::path(workingFolder) / name;
        // An existing folder of that name is refused before anything is copied, so a duplicate
        // can't be mixed into another project.
        if (!duplicateSucceeds || std::filesystem::exists(to, error))
            return false;
        std::filesystem::copy(std::filesystem::path(workingFolder) / documentName, to,
                              std::filesystem::copy_options::recursive, error);
        if (error)
            return false;
        // The copy becomes the current document, so a later delete removes the copy and not the
        // document it came from.
        documentName = name;
        openable.insert(name);
        return true;
    }
    bool DocumentDelete() override
    {
        note("DocumentDelete");
        // The check for an empty name matters: without it the path below would be the working
        // folder itself, and remove_all would take every project in it.
        if (!deleteSucceeds || documentName.empty())
            return false;
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(workingFolder) / documentName, error);
        openable.erase(documentName);
        // No document is current after a delete, so a second delete is refused by the check above.
        documentName.clear();
        return !error;
    }
    std::string GetDocumentName() const override { return documentName; }
    bool Touched() override { return touched; }
    void LoadPresetXmlForTrack(int track) override { note("LoadPresetXmlForTrack " + std::to_string(track)); }
    bool SavePresetXmlForTrack(int track) override
    {
        note("SavePresetXmlForTrack " + std::to_string(track));
        return true;
    }

    void SetMasterParam(int track, int type, float value) override
    {
        // The note leaves out the value. A test that wants it reads it back with GetMasterParam.
        note("SetMasterParam " + std::to_string(track) + " " + std::to_string(type));
        master[{track, type}] = value;
    }
    float GetMasterParam(int track, int type) const override
    {
        const auto found = master.find({track, type});
        // A parameter that was never set reads as 0, not as its factory value.
        return found == master.end() ? 0.0f : found->second;
    }
    float GetMasterFactoryParam(int type) const override { return type == 1 ? 0.7273f : type == 2 ? 0.5f : 0.25f; }
    std::string GetDisplayTextForMasterFx(int type) const override { return "master " + std::to_string(type); }
    float GetMasterCompressorMeterGR() const override { return compressorGR; }
    float GetMasterCompressorMeterOut() const override { return 1.0f; }

    bool BounceTracksNoMasterCompAndEqTo(const std::string& path) override
    {
        // No file is written by this or the other two bounces. If the code under test expects one
        // at the path, the test has to put it there.
        note("BounceTracksNoMasterCompAndEqTo " + path);
        return bounceStarts;
    }
    bool BounceTracksTo(const std::string& path, bool withDrumSong) override
    {
        note("BounceTracksTo " + path + (withDrumSong ? " 1" : " 0"));
        return bounceStarts;
    }
    bool BounceTo(const std::string& path, int track) override
    {
        // The track follows the path, so bouncing track 3 to a.wav is noted as "BounceTo a.wav 3".
        note("BounceTo " + path + " " + std::to_string(track));
        return bounceStarts;
    }
    void BounceTracksAbort() override { note("BounceTracksAbort"); }
    bool DocumentReplaceTrack(int track, const std::string& path, bool isTemporary) override
    {
        note("DocumentReplaceTrack " + std::to_string(track) + " " + path + (isTemporary ? " 1" : " 0"));
        if (!replaceSucceeds || !valid(track))
            return false;
        // The file at the path is not looked at; the track simply counts as having data from now
        // on.
        at(track).data = true;
        return true;
    }
    bool ReplaceAllTracksWith(const std::string& path) override
    {
        note("ReplaceAllTracksWith " + path);
        if (!replaceSucceeds)
            return false;
        // Every track goes back to its defaults except for being armed, so volume, mute, solo and
        // the rest are lost. Afterwards the first track alone has data, standing for the single
        // mix.
        for (auto& t : tracks)
            t = Track{.armed = t.armed};
        tracks[0].data = true;
        return true;
    }
    void ResetUndoManager() override { note("ResetUndoManager"); }

    float DrumsVolume() const override { return drums.volume; }
    void SetDrumsVolume(float value) override { drums.volume = value; }
    float DrumsSend1() const override { return drums.send1; }
    void SetDrumsSend1(float value) override { drums.send1 = value; }
    // Kept in a field of its own, since Track has only one send.
    float DrumsSend2() const override { return drumsSend2; }
    void SetDrumsSend2(float value) override { drumsSend2 = value; }
    bool IsDrumsSolo() const override { return drums.solo; }
    void SetDrumsSolo(bool solo) override { drums.solo = solo; }
    bool IsDrumsMute() const override { return drums.mute; }
    void SetDrumsMute(bool mute) override
    {
        // The one drums setter that leaves a line, so a test can see when the drums were muted
        // among the transport and bounce calls.
        note(std::string("SetDrumsMute ") + (mute ? "1" : "0"));
        drums.mute = mute;
    }
    float DrumsLevel() const override { return drums.level; }

    float Eq(int track, EqBand band) const override
    {
        // The band serves directly as the index, so its values must run from 0 to 2 in the order
        // low, mid, high.
        return valid(track) ? at(track).eq[static_cast<std::size_t>(band)] : 0.0f;
    }
    void SetEq(int track, EqBand band, float value) override
    {
        if (valid(track))
            at(track).eq[static_cast<std::size_t>(band)] = value;
    }
    bool HasDrumsChannel() const override { return hasDrums; }
    float DrumsEq(EqBand band) const override { return drums.eq[static_cast<std::size_t>(band)]; }
    void SetDrumsEq(EqBand band, float value) override { drums.eq[static_cast<std::size_t>(band)] = value; }
    bool DrumsLevelClips() const override { return drums.clips; }
    std::string GetDisplayTextForDrumsTrack(int type) const override { return "drums param " + std::to_string(type); }

    // The calls whose text starts with the prefix.
    std::vector<std::string> callsStarting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& call : calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }

    // Grows for as long as the studio lives. A test that cares about one step only can clear it
    // just before.
    std::vector<std::string> calls;
    int64_t position = 0, maxRecordFrames = 441000;
    bool playing = false, recording = false, loopActive = false;
    int loopStart = 0, loopEnd = 0, preroll = 0;
    std::array<Track, 8> tracks{};
    // Prepared answers, all favourable at first. A test turns one off to take the code under test
    // down its failure path.
    bool startFreezeAnswer = true;
    bool bounceStarts = true, replaceSucceeds = true;
    Track drums{};
    float drumsSend2 = 0.0f;
    bool hasDrums = true;
    MultiTraxListener* delegate = nullptr;
    std::string workingFolder, documentName;
    // The names DocumentOpen accepts. Creating with a folder and duplicating add to it, and
    // deleting takes the name out.
    std::set<std::string> openable;
    bool newSucceeds = true, touched = false, duplicateSucceeds = true, deleteSucceeds = true;
    // A new document gets its folder, as the bridge's does (off: other tests' folders stay empty).
    bool newMakesFolder = false;
    std::map<std::pair<int, int>, float> master;
    float compressorGR = 1.0f;

private:
    static bool valid(int track) { return track >= 0 && track < 8; }
    // Does not check the number itself, so valid() has to be asked first; any other number would
    // read outside the array.
    Track& at(int track) { return tracks[static_cast<std::size_t>(track)]; }
    const Track& at(int track) const { return tracks[static_cast<std::size_t>(track)]; }
    void note(std::string call) { calls.push_back(std::move(call)); }
};

} // namespace RecorderTest
