#pragma once
// The host transport bar's behaviour, apart from its drawing: which buttons show which
// symbol, whether record is enabled, the host time text, whether the bar is shown, and
// when the 0.05 s polling of the host time runs. The bar is hidden while no host is
// connected (always, on Linux) and its buttons then do nothing.

#include <string>

class CAUITransportEngine;

class CAUITransportViewController {
public:
    enum DrawingStyle { kRewind = 1, kPause = 2, kPlay = 3, kRecord = 4, kRecording = 5 };

    // Replaces the engine (not owned) and refreshes the controls.
    void setDelegateAddObserver(CAUITransportEngine* engine);
    // Refreshes from the engine; also what the transport-state notification triggers.
    void updateTransportControls();

    void togglePlayback();
    void toggleRecording();
    void rewindAction();
    void hostIconSelected();
    void appHasGoneInBackground();
    void appHasGoneForeground();
    // One tick of the polling timer.
    void pollHost();

    bool IsShown() const { return shown_; }
    bool IsPolling() const { return polling_; }
    int PlayPauseStyle() const { return playPauseStyle_; }
    int RecordStyle() const { return recordStyle_; }
    bool RecordEnabled() const { return recordEnabled_; }
    const std::string& CurrentTime() const { return currentTime_; }

private:
    void startPollingPlayer();
    void stopPollingPlayer() { polling_ = false; }
    bool Connected() const;

    CAUITransportEngine* engine_ = nullptr;
    void* hostIcon_ = nullptr;
    bool inForeground_ = true;
    bool polling_ = false;
    bool shown_ = false;
    int playPauseStyle_ = kPause;
    int recordStyle_ = kRecord;
    bool recordEnabled_ = false;
    std::string currentTime_;
};
