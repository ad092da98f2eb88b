#pragma once
// The recorder's off-line renders, under a progress view that masks the interface and stops
// the audio until the render has ended. BounceAllTracks mixes every audio track (the drums
// channel left out, without the master compressor and EQ) either for the pasteboard or to
// replace every track by the render on track 1; BounceSingleTrack renders one track through
// its rig, for the pasteboard. The studio's reports reach the task through its own listener
// while it runs; however it ends, bounce mode goes off, the graph and the transport are real
// time again, and the recorder is told to take its listener back. A replacement that fails
// changes nothing. Main thread.

#include "Application/Sources/Panels/UserInterfaceTask.h"
#include "Application/Sources/Recorder/MultiTraxEvents.h"
#include "Application/Sources/Recorder/RecorderTraxEventsDelegate.h"

#include <atomic>
#include <string>

class BounceAllTracks;
class IRecorderMultiTrax;

class BounceAllTracksDelegate {
public:
    virtual ~BounceAllTracksDelegate() = default;
    // After a successful end only.
    virtual void didEndBounce(BounceAllTracks& task) = 0;
    // The tracks' mixers are back at their defaults (a bounce to track 1).
    virtual void didResetMixerToDefault(BounceAllTracks& task) = 0;
    // The task is over, whichever way: the bounce button is released and the recorder's
    // listener goes back to the studio.
    virtual void didReleaseBounce(BounceAllTracks& task) = 0;
};

class BounceAllTracks : public UserInterfaceTask, public RecorderTraxEventsDelegate {
public:
    static constexpr const char* kCopyFile = "bouncingForCopy.wav";
    static constexpr const char* kBounceFile = "bouncing.wav";
    static constexpr const char* kCopyStartFailed = "Error bouncing track. Disk full or other error.";
    static constexpr const char* kStartFailed = "Error starting track bounce. Disk full or other error.";
    static constexpr const char* kFinalizeFailed = "Error finalizing track bounce.";
    static constexpr const char* kCopyDescription = "Bouncing tracks...";

    // `studio` outlives the task; the render goes into `privateFolder`.
    BounceAllTracks(Platform::UI::ViewController::Ptr parent, UserInterfaceTaskViewController::Ptr progress,
                    IRecorderMultiTrax& studio, std::string privateFolder);
    ~BounceAllTracks() override;

    void setRunForCopy(bool forCopy) { runForCopy_.store(forCopy); }
    bool runForCopy() const { return runForCopy_.load(); }
    // Not owned.
    void setDelegate(BounceAllTracksDelegate* delegate) { delegate_ = delegate; }
    const std::string& bouncingPath() const { return bouncingPath_; }
    bool cancelled() const { return cancelled_; }

    void run() override;
    void abort() override;
    void openProgressView() override;

    void multiTraxBounceProgress(float percent) override;
    void multiTraxBounceDone() override;
    void multiTraxBounceError() override;

protected:
    // True when the render has started.
    virtual bool runBounce();
    // True when the render's result is in place.
    virtual bool endBounce();

    IRecorderMultiTrax& studio_;

private:
    void leaveBounce();
    void release();
    bool renderHasFrames() const;

    std::string privateFolder_, bouncingPath_;
    std::atomic<bool> runForCopy_{false};
    BounceAllTracksDelegate* delegate_ = nullptr;
    MultiTraxEvents events_{this};
    bool cancelled_ = false, ended_ = false;
};

class BounceSingleTrack final : public BounceAllTracks {
public:
    using BounceAllTracks::BounceAllTracks;
    void setBounceTrack(int track) { bounceTrack_ = track; }
    int bounceTrack() const { return bounceTrack_; }

protected:
    bool runBounce() override;
    // The file is only for the pasteboard.
    bool endBounce() override { return true; }

private:
    int bounceTrack_ = -1;
};
