/*
 * Screens under test call these overrides, which append a line of text to calls, answer from
 * public fields the test filled beforehand, or do both. Some setters also store the value, so a
 * later getter agrees with them, while others only record it and leave the scripted answer alone.
 * Most plain getters leave no trace in calls. Recorded text goes through three private helpers,
 * record, note and recordTuner, which print floats differently, so the text a test expects depends
 * on the method it checks. Collaborators such as the delegate, players and studio are raw pointers
 * supplied from outside, and accessors that must return a reference throw std::logic_error when
 * theirs is missing.
 */
#pragma once
// An application engine for screen tests: installed as the shared engine for its life,
// it records every call in order and answers as the test scripts it.

#include "Application/Sources/AppEngine/IKelvoAppEngine.h"
#include "Application/Sources/Contracts/IMasterEffects.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Contracts/ISongPlayer.h"
#include "Application/Sources/Contracts/KelvoAppEngineDelegate.h"
#include "Application/Sources/Contracts/TimelineTempoSink.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <charconv>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <type_traits>
#include <unistd.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport::UI {

// Objects handed in by raw pointer are never deleted here, so they have to stay alive for as long
// as a screen can reach them through this engine. The user defaults, notification center and
// folders are the fake's own, and references to them end with it.
class FakeAppEngine final : public IKelvoAppEngine {
public:
    // The previous engine is read in the initializer, before setShared replaces it. hasShared is
    // asked first, so shared() is called only when there is an engine to return, and previous_ is
    // null otherwise.
    FakeAppEngine() : previous_(hasShared() ? &shared() : nullptr) { setShared(this); }
    // Puts back whatever was installed before, possibly null. Nested fakes must therefore be
    // destroyed in reverse order of creation, or an older pointer would be restored over a live
    // engine.
    ~FakeAppEngine() override { setShared(previous_); }
    // A copy would carry the same previous_ and restore it on its own destruction, uninstalling
    // the original while that is still in use.
    FakeAppEngine(const FakeAppEngine&) = delete;
    FakeAppEngine& operator=(const FakeAppEngine&) = delete;

    Vorn::DAW::Engine* studioEngine() override { return studioEngineAnswer; }
    Vorn::DAW::Engine* studioEngineAnswer = nullptr;
    void play() override { calls.emplace_back("play"); }
    void stop() override { calls.emplace_back("stop"); }

    // Every operation called, by name, in order.
    std::vector<std::string> calls;

private:
    IKelvoAppEngine* previous_;

public:
    // ---- the main screen: calls with arguments are recorded as "name a b"
    void initEngine() override { calls.emplace_back("initEngine"); }
    // The pointer is recorded by name only, with no sign of whether it was null; a test that cares
    // reads delegate itself.
    void setDelegate(KelvoAppEngineDelegate* d) override
    {
        calls.emplace_back("setDelegate");
        delegate = d;
    }
    void applyMonitorArmChanges() override { calls.emplace_back("applyMonitorArmChanges"); }
    void hardwareUnmute() override { calls.emplace_back("hardwareUnmute"); }
    void applicationDidBecomeActive() override { calls.emplace_back("applicationDidBecomeActive"); }
    // Leaves the line "applicationWillResignWithBackgroundAudio 1" or "... 0". The argument does
    // not change backgroundAudioAnswer, which only setBackgroundAudio or the test itself sets.
    void applicationWillResignWithBackgroundAudio(bool background) override
    {
        record("applicationWillResignWithBackgroundAudio", background);
    }
    bool backgroundAudio() const override { return backgroundAudioAnswer; }
    // Records the choice without storing it: getEffectSelectedInSection keeps answering from
    // selected, so a test that wants the new effect reported must change that map too.
    void selectInSection(int section, int effect) override { record("selectInSection", section, effect); }
    const std::string& currentInputRoute() const override { return inputRoute; }
    int noFeedbackMode() const override { return noFeedbackModeAnswer; }
    // Unlike toggleNoFeedback, this leaves noFeedbackModeAnswer as it was, so noFeedbackMode()
    // still returns the scripted mode afterwards.
    void setNoFeedbackMode(int mode, bool forced) override { record("setNoFeedbackMode", mode, forced); }
    std::string rowDisplay(RowRef row) override
    {
        // A query that does leave a line, with the row first: row 3 of section 1 gives "rowDisplay
        // 3 1". Every row gets the same parameterDisplay text.
        record("rowDisplay", row.row, row.section);
        return parameterDisplay;
    }
    std::string rowName(RowRef) override { return parameterName; }
    bool loadPresetFromXML(const std::string& xml, bool loadDrums) override
    {
        // The XML goes in unescaped, spaces and all, between the name and the drum flag, so a test
        // should compare the whole line rather than split it at spaces.
        calls.push_back("loadPresetFromXML " + xml + " " + std::to_string(loadDrums));
        // A scripted failure reaches the delegate before this method returns false, so a screen
        // sees the error callback while still inside its own load call. Without a delegate only
        // the return value tells of it.
        if (!presetLoads && delegate)
            delegate->loadPresetFailedWithError(presetError);
        return presetLoads;
    }
    // The foot-controller pages' tests hand in a real engine on a simulated radio.
    StompdeckEngine& stompdeck() override
    {
        // The return type is a reference, so there is no null to answer with; throwing makes a
        // test that forgot to set stompdeckEngine fail with a clear message.
        if (!stompdeckEngine)
            throw std::logic_error("FakeAppEngine: no foot-controller engine given");
        return *stompdeckEngine;
    }
    StompdeckEngine* stompdeckEngine = nullptr;
    bool stompdeckWasEverConnected() const override { return stompdeckSeen; }
    void autoLinkStompsToStompdeck() override { calls.emplace_back("autoLinkStompsToStompdeck"); }
    void midiGuiAutomationsRefresh() override { calls.emplace_back("midiGuiAutomationsRefresh"); }
    void readMeters(float& in, float& outLeft, float& outRight) const override
    {
        // Counts polls even though the method is const, which is why meterReads is mutable. Reads
        // are counted rather than added to calls, so repeated polling does not crowd out the
        // recorded operations.
        ++meterReads;
        in = meters[0];
        outLeft = meters[1];
        outRight = meters[2];
    }
    bool midiLearnActive() const override { return learnActive; }
    bool midiSettingLearnActive() const override { return settingLearnActive; }
    void midiSettingLearnComplete() override { calls.emplace_back("midiSettingLearnComplete"); }
    void handleMidiBankPrevious() override { calls.emplace_back("handleMidiBankPrevious"); }
    void handleMidiBankNext() override { calls.emplace_back("handleMidiBankNext"); }
    void midiLearnCancel() override { calls.emplace_back("midiLearnCancel"); }
    void midiSettingLearnCancel() override { calls.emplace_back("midiSettingLearnCancel"); }
    void handleBoardSwitchMode() override { calls.emplace_back("handleBoardSwitchMode"); }
    bool isInterAppAudioConnected() const override { return interAppConnected; }
    bool isAudiobusConnected() const override { return routingHostConnected; }
    double getStreamFormatSampleRate() const override { return streamRate; }
    float getCpuLoad() const override { return cpuLoad; }
    float getMaxCpuLoad() const override { return maxCpuLoad; }
    double sessionSampleRate() const override { return sessionRate; }
    // Fixed, while sessionSampleRate answers from sessionRate; changing sessionRate is how a test
    // makes the actual and preferred rates differ.
    double sessionPreferredSampleRate() const override { return 44100.0; }
    double sessionBufferFrames() const override { return bufferFrames; }
    double sessionPreferredBufferFrames() const override { return preferredBufferFrames; }
    bool deviceSupportsStudio() const override { return studio; }
    // Not recorded: a test checks the stored pointer, and can call the sink through it as the
    // engine's side would.
    void setTimelineTempoSink(TimelineTempoSink* sink) override { timelineTempoSink = sink; }
    TimelineTempoSink* timelineTempoSink = nullptr;
    bool applicationSupportsCadencer() const override { return drums; }
    DrumEngineDelegate* drumEngineDelegate() const override { return drumDelegate; }
    void setDrumEngineDelegate(DrumEngineDelegate* d) override
    {
        // Clearing the delegate gets its own text, so a test can tell attaching from detaching.
        // callsNamed("setDrumEngineDelegate") returns both kinds, because the null form is the
        // name followed by a space.
        calls.emplace_back(d ? "setDrumEngineDelegate" : "setDrumEngineDelegate null");
        drumDelegate = d;
    }
    void loadDrumSounds() override { calls.emplace_back("loadDrumSounds"); }
    DrumMachine* drumMachine() const override { return drumMachineModel; }
    Platform::UserDefaults& userDefaults() override { return *defaults; }
    UXDeferredAlert& alerts() override
    {
        // As with stompdeck(), a missing target is reported by an exception instead of being
        // dereferenced.
        if (!alertsTarget)
            throw std::logic_error("FakeAppEngine: no alerts given");
        return *alertsTarget;
    }
    Platform::NotificationCenter& notifications() override { return notices; }

    // Answers the test scripts.
    KelvoAppEngineDelegate* delegate = nullptr;
    bool backgroundAudioAnswer = false;
    std::string inputRoute = "USBAudio";
    int noFeedbackModeAnswer = 2;
    std::string parameterDisplay;
    std::string parameterName; // the name every row reports; empty: rows without names
    bool presetLoads = true;
    std::string presetError = "bad preset";
    bool stompdeckSeen = false;
    float meters[3] = {0, 0, 0};
    mutable int meterReads = 0;
    bool learnActive = false, settingLearnActive = false;
    bool interAppConnected = false, routingHostConnected = false;
    double streamRate = 44100.0, sessionRate = 44100.0, bufferFrames = 128.0, preferredBufferFrames = 128.0;
    float cpuLoad = 0.0f, maxCpuLoad = 0.0f;
    bool studio = true, drums = true;
    DrumEngineDelegate* drumDelegate = nullptr;
    DrumMachine* drumMachineModel = nullptr; // a test's own model, or none
    // Each fake starts with its own in-memory store, so settings written in one test do not carry
    // over to the next fake.
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    UXDeferredAlert* alertsTarget = nullptr;
    Platform::NotificationCenter notices;

    // Presets panel and favourites: the rig the test set, recorded as a call.
    std::string getCurrentPresetAsXML() const override
    {
        // The interface makes this method const and calls is not mutable, so the cast is what
        // allows the line to be added. It relies on the fake object itself not being declared
        // const.
        const_cast<FakeAppEngine*>(this)->calls.emplace_back("getCurrentPresetAsXML");
        return currentPreset;
    }
    std::string currentPreset = "<singlepreset><name></name></singlepreset>";
    // A home of this process's own under the temporary folder, made only when written to.
    const Platform::Folders& folders() const override { return home; }
    // The process id keeps test processes running side by side apart. Fakes within one process get
    // the same root path, so a test that writes files there should not assume that it starts
    // empty.
    Platform::Folders home = Platform::Folders::UnderRoot(
        std::filesystem::temp_directory_path() / ("tonewell-fake-engine-" + std::to_string(::getpid())),
        std::filesystem::temp_directory_path() / "tonewell-fake-engine-no-resources");

    // Setup panel: each setter is recorded and stored, each getter answers what is stored.
    float levelIn() const override { return levels[0]; }
    float levelOut() const override { return levels[1]; }
    // The comma operator records first and stores second. record prints floats with six decimals,
    // so setLevelIn(0.5f) leaves "setLevelIn 0.500000".
    void setLevelIn(float level) override { record("setLevelIn", level), levels[0] = level; }
    void setLevelOut(float level) override { record("setLevelOut", level), levels[1] = level; }
    bool ultraLowBufferSize() const override { return ultraLow; }
    // Only ultraLow changes; isRunningNormalBuffersize keeps answering from normalBuffer, which a
    // test sets separately.
    void setUltraLowBufferSize(bool on) override { record("setUltraLowBufferSize", on), ultraLow = on; }
    bool isRunningNormalBuffersize() const override { return normalBuffer; }
    void toggleNoFeedback() override
    {
        calls.emplace_back("toggleNoFeedback");
        // Steps through modes 0, 1 and 2 and wraps round: from the initial 2 the next is (2 + 1) %
        // 3 = 0, then 1, then 2 again.
        noFeedbackModeAnswer = (noFeedbackModeAnswer + 1) % 3;
    }
    bool autoSleep() const override { return switches.autoSleep; }
    void setAutoSleep(bool on) override { record("setAutoSleep", on), switches.autoSleep = on; }
    bool retainSettings() const override { return switches.retain; }
    void setRetainSettings(bool on) override { record("setRetainSettings", on), switches.retain = on; }
    void setBackgroundAudio(bool on) override { record("setBackgroundAudio", on), backgroundAudioAnswer = on; }
    bool inputMonitorMode() const override { return switches.inputMonitor; }
    void setInputMonitorMode(bool on) override { record("setInputMonitorMode", on), switches.inputMonitor = on; }
    bool playbackMonitorMode() const override { return switches.playbackMonitor; }
    void setPlaybackMonitorMode(bool on) override
    {
        record("setPlaybackMonitorMode", on), switches.playbackMonitor = on;
    }
    bool recordPreRollEnabled() const override { return switches.preRoll; }
    void setRecordPreRollEnabled(bool on) override { record("setRecordPreRollEnabled", on), switches.preRoll = on; }
    // Input monitoring masks the stored channel without erasing it. With preferredChannel at 1,
    // this answers 0 while monitoring is on and 1 again once it is off.
    int getPreferredInputChannel() const override { return switches.inputMonitor ? 0 : preferredChannel; }
    void setPreferredInputChannel(int channel) override
    {
        record("setPreferredInputChannel", channel), preferredChannel = channel;
    }
    int deviceInputChannels() const override { return inputChannels; }
    const std::string& currentOutputRoute() const override { return outputRoute; }
    bool machineHasBuiltInMic() const override { return builtInMic; }
    bool isAudiobusOutputPortConnected() const override { return routingOutputConnected; }
    int indexForSystemPlatform() const override { return platformIndex; }
    float levels[2] = {0.5f, 0.5f};
    bool ultraLow = false, normalBuffer = true;
    struct {
        bool autoSleep = false, retain = true, inputMonitor = false, playbackMonitor = true, preRoll = false;
    } switches;
    int preferredChannel = 0, inputChannels = 2, platformIndex = 0;
    std::string outputRoute = "Headphones";
    bool builtInMic = true, routingOutputConnected = false;

    // Rig screens: parameters, models, bypass status, trims, learn, bindings, foot-controller
    // links. Writes are recorded as "name arg arg ..." with plainly printed numbers; answers
    // come from the tables below. A row's write is "setRow row position section".
    using Key = std::pair<int, int>; // (section, row)
    void setRow(RowRef row, float position) override
    {
        // The line and the key order the numbers differently: row 3 of section 1 at 0.5 is
        // recorded as "setRow 3 0.5 1" but stored under {1, 3}. Filling the tables with row first
        // would make the lookups miss.
        note("setRow", row.row, position, row.section);
        parameters[{row.section, row.row}] = position;
    }
    float rowPosition(RowRef row) override { return find(parameters, {row.section, row.row}); }
    float rowFactoryPosition(RowRef row) const override { return find(factory, {row.section, row.row}); }
    bool rowIsSwitch(RowRef row) const override { return twoState.count({row.section, row.row}) > 0; }
    int getEffectSelectedInSection(int section) const override
    {
        // Uses find because the method is const and operator[] would insert. A section the test
        // never filled answers effect 0.
        const auto found = selected.find(section);
        return found == selected.end() ? 0 : found->second;
    }
    // Reads the same set as getLastBypassStatusInSection, so putting 5 in lastBypass switches both
    // answers on. The other method ignores its second argument.
    bool getLastAmpBypassStatus() override { return lastBypass.count(5) > 0; }
    bool getLastBypassStatusInSection(int section, int) override { return lastBypass.count(section) > 0; }
    void setTrimmingParameter(int trim, float value, int section) override
    {
        note("setTrimmingParameter", trim, value, section);
        trims[{section, trim}] = value;
    }
    float getTrimmingParameter(int trim, int section) const override { return find(trims, {section, trim}); }
    void midiLearnStartSection(int section, int parameter) override
    {
        note("midiLearnStartSection", section, parameter);
    }
    void midiRemoveAssociationsForSection(int section) override { note("midiRemoveAssociationsForSection", section); }
    bool parameterIsAssociated(int parameter, int section, bool toStompdeck) const override
    {
        // The flag picks the table, and the arguments are swapped to fit Key:
        // parameterIsAssociated(3, 1, true) looks for {1, 3} in boardBound.
        return (toStompdeck ? boardBound : midiBound).count({section, parameter}) > 0;
    }
    bool stompDeckExternalPedalAssociatedToParameter(int parameter, int section) const override
    {
        return externalPedal.count({section, parameter}) > 0;
    }
    bool stompDeckAssociationsEnabled() const override { return boardAssociationsEnabled; }
    void enableStompdeckGlobalAssociations(bool enabled) override
    {
        // Records the request only; stompDeckAssociationsEnabled goes on answering from
        // boardAssociationsEnabled until the test changes it.
        note("enableStompdeckGlobalAssociations", enabled);
    }

    // ---- the MIDI association list and the global controls: a list the test fills, calls
    // that change something recorded
    struct MidiAssociation {
        std::string name;
        int controller = 0, command = 0xB0;
    };
    int midiAssociationsCount() const override { return static_cast<int>(midiAssociations.size()); }
    bool midiAssociationGetEntry(int index, std::string& controlName, int& controlParameter,
                                 int& commandChannel) const override
    {
        // Valid indexes run from 0 to count - 1. Outside them the three output arguments are left
        // untouched, so a caller must check the result before using them.
        if (index < 0 || index >= midiAssociationsCount())
            return false;
        const auto& entry = midiAssociations[static_cast<std::size_t>(index)];
        controlName = entry.name;
        controlParameter = entry.controller;
        commandChannel = entry.command;
        return true;
    }
    void midiAssociationReplaceEntry(int index, int controlParameter, int commandChannel) override
    {
        // Noted before the range check, so an attempt with a bad index still shows up in calls
        // although the list stays the same.
        note("midiAssociationReplaceEntry", index, controlParameter, commandChannel);
        // The entry keeps its name, and both numbers are cut to their low eight bits: a controller
        // of 300 is recorded as 300 but stored as 44.
        if (index >= 0 && index < midiAssociationsCount())
            midiAssociations[static_cast<std::size_t>(index)] = {midiAssociations[static_cast<std::size_t>(index)].name,
                                                                 controlParameter & 0xFF, commandChannel & 0xFF};
    }
    void midiAssociationDeleteEntry(int index, bool fromGUI) override
    {
        note("midiAssociationDeleteEntry", index, fromGUI);
        // fromGUI chooses the foot controller's list, otherwise the MIDI list is used. Erasing
        // moves later entries down by one, so indexes a screen read earlier no longer fit, and an
        // index out of range removes nothing.
        if (fromGUI) {
            if (index >= 0 && index < static_cast<int>(boardAssociations.size()))
                boardAssociations.erase(boardAssociations.begin() + index);
        } else if (index >= 0 && index < midiAssociationsCount()) {
            midiAssociations.erase(midiAssociations.begin() + index);
        }
    }
    // The foot controller's list: an entry's controller and shown name.
    std::string midiAssociationGetEntryNameForCC(int controller) const override
    {
        // Goes through the index lookup, so with two entries on one controller the name and the
        // index both come from the first. An unknown controller gives an empty name.
        const int index = midiAssociationGetIndexFromCC(controller);
        return index < 0 ? std::string() : boardAssociations[static_cast<std::size_t>(index)].name;
    }
    int midiAssociationGetIndexFromCC(int controller) const override
    {
        for (std::size_t i = 0; i < boardAssociations.size(); ++i)
            if (boardAssociations[i].controller == controller)
                return static_cast<int>(i);
        // The value for "not found", which midiAssociationGetEntryNameForCC tests for as any
        // negative index.
        return -1;
    }
    std::string midiFormattedName(std::string_view controlName) const override
    {
        // The brackets show a test that the screen printed the name the engine formatted and not
        // the raw one: "Gain" comes back as "[Gain]".
        return "[" + std::string(controlName) + "]";
    }
    int midiSettingGetChannel() const override { return midiChannel; }
    void midiSettingSetChannel(int channel) override
    {
        note("midiSettingSetChannel", channel);
        midiChannel = channel;
    }
    int midiSettingGetCC(int id, bool fromGUI) const override
    {
        const auto found = (fromGUI ? boardGlobalCC : midiGlobalCC).find(id);
        // The choice of map is repeated so that the iterator is compared with the end of the map
        // it came from. An id without an assigned controller answers -1.
        return found == (fromGUI ? boardGlobalCC : midiGlobalCC).end() ? -1 : found->second;
    }
    void midiSettingLearnStart(int id, bool fromGUI) override
    {
        note("midiSettingLearnStart", id, fromGUI);
        // Learning stays active until the test clears settingLearnActive, since
        // midiSettingLearnComplete and midiSettingLearnCancel only record their calls.
        settingLearnActive = true;
    }
    void midiSettingClear(int id, bool fromGUI) override
    {
        note("midiSettingClear", id, fromGUI);
        (fromGUI ? boardGlobalCC : midiGlobalCC).erase(id);
    }
    StoreLinkFacts storeLinkFacts() const override { return linkFacts; }
    std::vector<MidiAssociation> midiAssociations, boardAssociations;
    StoreLinkFacts linkFacts{"org.tonewell.tonewellpadfull", "0.1", "_vendor"};
    int midiChannel = 16;
    std::map<int, int> midiGlobalCC, boardGlobalCC;

    // The calls whose name is `name`, as recorded.
    std::vector<std::string> callsNamed(const std::string& name) const
    {
        std::vector<std::string> out;
        // Accepts the bare name or the name followed by a space. Asking for "setMetronomeActive"
        // therefore finds "setMetronomeActive 1" but not "setMetronomeActiveFromTools 1" or
        // "setMetronomeActiveDuringPreroll".
        for (const auto& call : calls)
            if (call == name || call.rfind(name + " ", 0) == 0)
                out.push_back(call);
        return out;
    }

    std::map<Key, float> parameters, factory, trims;
    std::set<Key> twoState, midiBound, boardBound, externalPedal;
    std::map<int, int> selected;
    std::set<int> lastBypass; // sections whose last bypass status is on
    bool boardAssociationsEnabled = false;

private:
    // Prints through a stream with its default format: 0.5 becomes "0.5", a bool becomes 1 or 0,
    // and floats are cut to six significant digits, so 0.1234567 reads "0.123457".
    template <typename... Args>
    void note(const char* name, Args... args)
    {
        std::ostringstream text;
        text << name;
        ((text << " " << args), ...);
        calls.push_back(text.str());
    }
    // Missing keys answer 0 and are not added, so a table holds only what the test or a setter put
    // there.
    static float find(const std::map<Key, float>& table, Key key)
    {
        const auto found = table.find(key);
        return found == table.end() ? 0.0f : found->second;
    }

    // The main screen's panel navigation.
    float getBpm() const override { return bpm; }
    float bpm = 120.0f;

private:
    // std::to_string prints floating-point values with six decimals and bools as 1 or 0. Moving a
    // method from this helper to note or recordTuner changes the text that tests compare.
    template <typename... Args>
    void record(const char* name, Args... args)
    {
        std::string line = name;
        ((line += " " + std::to_string(args)), ...);
        calls.push_back(std::move(line));
    }

public:
    // ---- the full tuner's screens: scripted notes, a queue of cents readings, a waveform
    void setTunerActive(bool active) override { recordTuner("setTunerActive", active), tunerActive = active; }
    bool isTunerActive() const override { return tunerActive; }
    void setTunerMute(bool mute) override { recordTuner("setTunerMute", mute), tunerMute = mute; }
    bool isTunerMute() const override { return tunerMute; }
    void bypassBasicTuner(bool bypass) override { recordTuner("bypassBasicTuner", bypass); }
    bool deviceSupportsTunerProcessing() override { return tunerProcessing; }
    std::optional<PitchwiseNote> pitchwiseNote() const override { return tunerNote; }
    std::optional<float> getPitchwiseCents() override
    {
        // Each reading is handed out once: a queue of -3 and 2 answers -3, then 2, then nothing. A
        // screen that polls more often than expected uses up the script early.
        if (centsQueue.empty())
            return std::nullopt;
        const float reading = centsQueue.front();
        centsQueue.pop_front();
        return reading;
    }
    std::optional<PitchwiseWave> getPitchwiseWave() override
    {
        // An unset wave means no reading, while a set but empty vector gives a wave of length 0.
        // The result is built from the stored vector's own data pointer, so leave wave unchanged
        // while a screen is using one.
        if (!wave)
            return std::nullopt;
        return PitchwiseWave{wave->data(), wave->size()};
    }
    float getPitchwiseFreq() const override { return frequency; }
    void setPitchwiseDecimation(float perSecond) override { recordTuner("setPitchwiseDecimation", perSecond); }
    void setPitchwiseWaveDecimation(float points) override { recordTuner("setPitchwiseWaveDecimation", points); }
    void setPitchwiseOscEnabled(bool enabled) override { recordTuner("setPitchwiseOscEnabled", enabled); }
    void setPitchwiseTemperament(int temperament) override { recordTuner("setPitchwiseTemperament", temperament); }
    void setPitchwiseRootKey(int key) override { recordTuner("setPitchwiseRootKey", key); }
    void setPitchwiseSensitivity(float sensitivity) override { recordTuner("setPitchwiseSensitivity", sensitivity); }
    void setPitchwiseReference(float hz) override { recordTuner("setPitchwiseReference", hz); }
    void setPitchwiseTransposition(int semitones) override { recordTuner("setPitchwiseTransposition", semitones); }

    bool tunerActive = false, tunerMute = false, tunerProcessing = true;
    std::optional<PitchwiseNote> tunerNote;
    std::deque<float> centsQueue;
    std::optional<std::vector<float>> wave;
    float frequency = 0;

private:
    // "name value", a float as the shortest text that reads back the same ("0.25", "440").
    template <typename T>
    void recordTuner(const char* name, T value)
    {
        std::string text;
        if constexpr (std::is_same_v<T, bool>) {
            text = value ? "1" : "0";
        } else if constexpr (std::is_integral_v<T>) {
            text = std::to_string(value);
        } else {
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            // std::to_chars writes no terminating zero, so the text is taken as the range up to
            // the returned end.
            text.assign(buffer, end);
        }
        calls.push_back(std::string(name) + " " + text);
    }

public:
    // ---- the tools panel: the tempo the engine answers
    void scriptBpm(float value) { bpm = value; }

    // ---- master-effects panels: the master effects the test hands in (not owned)
    IMasterEffects* masterEffects() const override { return masterEffectsAnswer; }
    IMasterEffects* masterEffectsAnswer = nullptr;

    // ---- live readings of stomp models, scripted by (effect, section); each read is counted
    float getDataForEffect(int effect, int section) const override
    {
        // Counted before the lookup, so reads of an effect without scripted data count too. The
        // key here is (effect, section), the reverse of the section-first Key used by the rig
        // tables.
        ++dataReads;
        const auto found = effectData.find({effect, section});
        return found == effectData.end() ? 0.0f : found->second;
    }
    std::map<std::pair<int, int>, float> effectData;
    mutable int dataReads = 0;

    // ---- the tools panel: a scripted tuner note, tempo and metronome calls recorded, players the test owns
    bool getTunerNote(std::string& note, float& cents) const override
    {
        // With no scripted note this returns false and leaves both output arguments as they were.
        if (!basicTunerNote)
            return false;
        note = *basicTunerNote;
        cents = basicTunerCents;
        return true;
    }
    void setBpm(float value) override
    {
        recordTuner("setBpm", value);
        bpm = value;
    }
    int getMetronomeActive() const override { return metronomeStatus; }
    bool metronomeActiveFromTools() const override { return metronomeFromTools; }
    void setMetronomeActiveFromTools(bool on) override
    {
        // Keeps two answers in step: turning it on sets metronomeFromTools and makes the status 1,
        // turning it off clears both. setMetronomeActive changes the status alone.
        recordTuner("setMetronomeActiveFromTools", on);
        metronomeFromTools = on;
        metronomeStatus = on ? 1 : 0;
    }
    ISongPlayer* filePlayer() const override { return filePlayerAnswer; }
    ISongPlayer* demoPlayer() const override { return demoPlayerAnswer; }
    // This line and the next record their names with a capital S, so callsNamed must be asked for
    // "SetDemoPlayerIsPlaying" and "SetMonitorEnabledWhenArmed".
    void setDemoPlayerIsPlaying(bool playing) override { recordTuner("SetDemoPlayerIsPlaying", playing); }
    void setMonitorEnabledWhenArmed(bool on) override { recordTuner("SetMonitorEnabledWhenArmed", on); }
    std::optional<std::string> basicTunerNote;
    float basicTunerCents = 0;
    int metronomeStatus = 0;
    bool metronomeFromTools = false;
    ISongPlayer* filePlayerAnswer = nullptr;
    ISongPlayer* demoPlayerAnswer = nullptr;

    // ---- the recorder screen: the studio the test hands in (not owned), the metronome's
    // beat clock and the drum tempo's beats scripted, every call recorded
    IRecorderMultiTrax* recorderMultiTrax() const override { return recorderStudio; }
    void setMetronomeActive(int status) override
    {
        recordTuner("setMetronomeActive", status);
        metronomeStatus = status;
    }
    void setMetronomeActiveDuringPreroll() override { calls.emplace_back("setMetronomeActiveDuringPreroll"); }
    void resetmAbsoluteFrameCounter() override
    {
        calls.emplace_back("resetmAbsoluteFrameCounter");
        // The counter does not advance by itself; a test moves time on by raising absoluteFrames,
        // and a screen's reset takes it back to 0.
        absoluteFrames = 0;
    }
    uint64_t getAbsoluteFrameCounter() const override { return absoluteFrames; }
    int getRecordingLatencySamples() const override { return recordingLatency; }
    void refreshTransportPlaybackMode() override { calls.emplace_back("refreshTransportPlaybackMode"); }
    void setTransportTrigger(int type, bool on) override
    {
        calls.push_back("setTransportTrigger " + std::to_string(type) + " " + std::to_string(on));
        // The mask keeps the index inside the four slots, so type 5 lands in slot 1, as it does in
        // transportTrigger. The recorded line keeps the number as given.
        triggers[static_cast<std::size_t>(type & 3)] = on;
    }
    bool transportTrigger(int type) const override { return triggers[static_cast<std::size_t>(type & 3)]; }
    void applyDspNoFeedback() override { calls.emplace_back("applyDspNoFeedback"); }
    void drumsPlayFromExternal() override { calls.emplace_back("drumsPlayFromExternal"); }
    void drumsStopFromExternal() override { calls.emplace_back("drumsStopFromExternal"); }
    void drumsLoopUpdatedFromExternal() override { calls.emplace_back("drumsLoopUpdatedFromExternal"); }
    int drumsFramePositionRoundToBeat(int frame) const override
    {
        const int beat = drumsFramesForBeats(1);
        // Integer division rounds down to the start of the beat: at 120 bpm a beat is 22050
        // frames, so frame 50000 gives 2 * 22050 = 44100. When the beat length is 0 the frame is
        // returned unchanged, which avoids dividing by zero.
        return beat > 0 ? frame / beat * beat : frame;
    }
    int drumsFramesForBeats(int beats) const override
    {
        // The length of one beat is cut to whole frames before multiplying, so several beats are
        // an exact multiple of one. At 130 bpm a beat is 20353 frames and four are 81412. A tempo
        // of 0 or less gives 0.
        return bpm > 0 ? beats * static_cast<int>(44100.0f * 60.0f / bpm) : 0;
    }
    void drumsNewDefaultDocument() override { calls.emplace_back("drumsNewDefaultDocument"); }
    void resetDspEngine() override { calls.emplace_back("resetDspEngine"); }
    MixExportFacts mixExportFacts() const override { return mixFacts; }
    MixExportFacts mixFacts{"tonewellpadfull", "org.tonewell.tonewellpadfull", "0.1", true};
    IRecorderMultiTrax* recorderStudio = nullptr;
    uint64_t absoluteFrames = 0;
    int recordingLatency = 0;
    bool triggers[4] = {false, false, false, false};

    // ---- the sharing accounts: served by the test's own services (FakeSharing), a logic
    // error without them; the support report is recorded, then handed to them when given.
    SharingAccounts& sharingAccounts() override { return sharing().sharingAccounts(); }
    ReachabilityAlerts& reachabilityAlerts() override { return sharing().reachabilityAlerts(); }
    const Platform::NetSettings& sharingNetSettings() override { return sharing().sharingNetSettings(); }
    SoundCloudUploadManager& soundCloudManager() override { return sharing().soundCloudManager(); }
    void sendSupportReport() override
    {
        // Does not go through sharing(), which would throw: a screen may send the report in a test
        // that has no sharing services, and the call is still recorded.
        calls.emplace_back("sendSupportReport");
        if (sharingServices)
            sharingServices->sendSupportReport();
    }
    ISharingServices* sharingServices = nullptr;

private:
    // The four sharing accessors pass through here, so the check for missing services is made in
    // one place before any reference is handed out.
    ISharingServices& sharing()
    {
        if (!sharingServices)
            throw std::logic_error("FakeAppEngine: no sharing services given");
        return *sharingServices;
    }
};

} // namespace TestSupport::UI
