#pragma once
// Stand-in for the studio's timeline manager: it keeps the tempo and the loop locators,
// in beats, so the locators stay on their beats when the tempo changes.

#include <cstdint>
#include <functional>

class TimeLineManager {
public:
    // Stores the tempo, moves the locators (in samples at 44.1 kHz) so they keep their
    // beats, then tells the listener.
    void setBpm(float bpm)
    {
        if (bpm > 0.0f && bpm_ > 0.0f) {
            loopStart_ = static_cast<int64_t>(static_cast<double>(loopStart_) * bpm_ / bpm);
            loopEnd_ = static_cast<int64_t>(static_cast<double>(loopEnd_) * bpm_ / bpm);
        }
        bpm_ = bpm;
        ++bpmCalls_;
        if (bpmChanged)
            bpmChanged();
    }
    float bpm() const { return bpm_; }
    int bpmCalls() const { return bpmCalls_; }
    void setLoop(int64_t start, int64_t end) { loopStart_ = start, loopEnd_ = end; }
    int64_t loopStart() const { return loopStart_; }
    int64_t loopEnd() const { return loopEnd_; }

    std::function<void()> bpmChanged;

private:
    float bpm_ = 120.0f;
    int bpmCalls_ = 0;
    int64_t loopStart_ = 0, loopEnd_ = 0;
};
