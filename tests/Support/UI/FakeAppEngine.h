#pragma once
// An application engine for screen tests: installed as the shared engine for its life,
// it records every call in order and answers as the test scripts it.

#include "Application/Sources/AppEngine/IKelvoAppEngine.h"

#include <charconv>
#include <deque>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

namespace TestSupport::UI {

class FakeAppEngine final : public IKelvoAppEngine {
public:
    FakeAppEngine() : previous_(hasShared() ? &shared() : nullptr) { setShared(this); }
    ~FakeAppEngine() override { setShared(previous_); }
    FakeAppEngine(const FakeAppEngine&) = delete;
    FakeAppEngine& operator=(const FakeAppEngine&) = delete;

    void play() override { calls.emplace_back("play"); }
    void stop() override { calls.emplace_back("stop"); }

    // Every operation called, by name, in order.
    std::vector<std::string> calls;

    // ---- the full tuner's screens: scripted notes, a queue of cents readings, a waveform
    void setTunerActive(bool active) override { record("setTunerActive", active), tunerActive = active; }
    bool isTunerActive() const override { return tunerActive; }
    void setTunerMute(bool mute) override { record("setTunerMute", mute), tunerMute = mute; }
    bool isTunerMute() const override { return tunerMute; }
    void bypassBasicTuner(bool bypass) override { record("bypassBasicTuner", bypass); }
    bool deviceSupportsTunerProcessing() override { return tunerProcessing; }
    std::optional<PitchwiseNote> pitchwiseNote() const override { return note; }
    std::optional<float> getPitchwiseCents() override
    {
        if (centsQueue.empty())
            return std::nullopt;
        const float reading = centsQueue.front();
        centsQueue.pop_front();
        return reading;
    }
    std::optional<PitchwiseWave> getPitchwiseWave() override
    {
        if (!wave)
            return std::nullopt;
        return PitchwiseWave{wave->data(), wave->size()};
    }
    float getPitchwiseFreq() const override { return frequency; }
    void setPitchwiseDecimation(float perSecond) override { record("setPitchwiseDecimation", perSecond); }
    void setPitchwiseWaveDecimation(float points) override { record("setPitchwiseWaveDecimation", points); }
    void setPitchwiseOscEnabled(bool enabled) override { record("setPitchwiseOscEnabled", enabled); }
    void setPitchwiseTemperament(int temperament) override { record("setPitchwiseTemperament", temperament); }
    void setPitchwiseRootKey(int key) override { record("setPitchwiseRootKey", key); }
    void setPitchwiseSensitivity(float sensitivity) override { record("setPitchwiseSensitivity", sensitivity); }
    void setPitchwiseReference(float hz) override { record("setPitchwiseReference", hz); }
    void setPitchwiseTransposition(int semitones) override { record("setPitchwiseTransposition", semitones); }
    float readMeterIn() const override { return meterIn; }

    bool tunerActive = false, tunerMute = false, tunerProcessing = true;
    std::optional<PitchwiseNote> note;
    std::deque<float> centsQueue;
    std::optional<std::vector<float>> wave;
    float frequency = 0, meterIn = 0;

private:
    // "name value" with the value as the shortest text that reads back the same.
    template <typename T>
    void record(const char* name, T value)
    {
        std::string text;
        if constexpr (std::is_same_v<T, bool>)
            text = value ? "1" : "0";
        else if constexpr (std::is_integral_v<T>)
            text = std::to_string(value);
        else {
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            text.assign(buffer, end);
        }
        calls.push_back(std::string(name) + " " + text);
    }

private:
    IKelvoAppEngine* previous_;
};

} // namespace TestSupport::UI
