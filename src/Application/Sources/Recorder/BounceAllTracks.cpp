/*
 * Runs an off-line render in the studio and brings the recorder back to normal when it ends. run()
 * takes over the studio's listener, starts the render and opens the progress view; from then on
 * the studio's reports or a call to abort() drive the task. Done, error and abort each leave
 * bounce mode, release the listener and close the view, and two flags let only the first of them
 * act per run.
 */
#include "Application/Sources/Recorder/BounceAllTracks.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/Nxux/UXDeferredAlert.h"

BounceAllTracks::BounceAllTracks(Platform::UI::ViewController::Ptr parent,
                                 UserInterfaceTaskViewController::Ptr progress, IRecorderMultiTrax& studio,
                                 std::string privateFolder)
    : UserInterfaceTask(std::move(parent), std::move(progress)), studio_(studio),
      privateFolder_(std::move(privateFolder))
{
}

BounceAllTracks::~BounceAllTracks()
{
    // events_ dies with this object, so the studio must not keep pointing at it; a listener that
    // someone else has installed in the meantime is left alone.
    if (studio_.Delegate() == &events_)
        studio_.SetDelegate(nullptr);
}

void BounceAllTracks::run()
{
    cancelled_ = ended_ = false;
    studio_.SetDelegate(&events_);
    bouncingPath_ = privateFolder_ + "/" + (runForCopy() ? kCopyFile : kBounceFile);
    if (runBounce()) {
        openProgressView();
        return;
    }
    // The studio left bounce mode itself when the render could not start.
    IAppServices::shared().alerts().showWithMessage(runForCopy() ? kCopyStartFailed : kStartFailed);
    release();
}

bool BounceAllTracks::runBounce() { return studio_.BounceTracksNoMasterCompAndEqTo(bouncingPath_); }

bool BounceSingleTrack::runBounce() { return studio_.BounceTo(bouncingPath(), bounceTrack_); }

void BounceAllTracks::openProgressView()
{
    UserInterfaceTask::openProgressView();
    if (runForCopy() && progressViewController() && progressViewController()->mainDescription)
        progressViewController()->mainDescription->setText(kCopyDescription);
}

void BounceAllTracks::multiTraxBounceProgress(float percent)
{
    // The percentage becomes a fraction: 45 gives 0.45.
    if (progressViewController())
        progressViewController()->setProgress(percent / 100.0f);
}

void BounceAllTracks::multiTraxBounceDone()
{
    if (cancelled_ || ended_)
        return;
    ended_ = true;
    // Bounce mode goes off before endBounce(), so the tracks are replaced with the studio already
    // told to return to real time.
    leaveBounce();
    if (endBounce()) {
        if (delegate_)
            delegate_->didEndBounce(*this);
    } else {
        IAppServices::shared().alerts().showWithMessage(kFinalizeFailed);
    }
    release();
    closeProgressView();
}

void BounceAllTracks::multiTraxBounceError()
{
    // A cancelled render reports its end as an error: the view has closed already.
    if (cancelled_ || ended_)
        return;
    ended_ = true;
    leaveBounce();
    release();
    closeProgressView();
    IAppServices::shared().alerts().showWithMessage(kStartFailed);
}

void BounceAllTracks::abort()
{
    if (cancelled_ || ended_)
        return;
    // Set before the studio is told, so an error report that arrives during the abort call returns
    // early and the task is not released twice.
    cancelled_ = true;
    studio_.BounceTracksAbort();
    leaveBounce();
    release();
    closeProgressView();
}

bool BounceAllTracks::endBounce()
{
    if (runForCopy())
        return true;
    // Nothing is cleared before the render is known to hold audio and has moved into the
    // project; only a bounce that replaced the tracks loses the undo history.
    if (!renderHasFrames() || !studio_.ReplaceAllTracksWith(bouncingPath_))
        return false;
    if (delegate_)
        delegate_->didResetMixerToDefault(*this);
    studio_.ResetUndoManager();
    return true;
}

bool BounceAllTracks::renderHasFrames() const
{
    LAF::AudioEAFReader reader;
    const bool readable = reader.Open(bouncingPath_.c_str()) && reader.DurationFrames() > 0;
    // Closed whether or not the file opened, and before endBounce() passes the same path to the
    // studio.
    reader.Close();
    return readable;
}

void BounceAllTracks::leaveBounce()
{
    studio_.SetBounceMode(false, false);
    studio_.ReturnToRealtime();
}

void BounceAllTracks::release()
{
    if (progressViewController() && progressViewController()->activityIndicator)
        progressViewController()->activityIndicator->setHidden(true);
    // The listener is cleared before the delegate hears of the release, so the recorder can
    // install its own in that call.
    if (studio_.Delegate() == &events_)
        studio_.SetDelegate(nullptr);
    if (delegate_)
        delegate_->didReleaseBounce(*this);
}
