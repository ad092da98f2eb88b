/*
 * Arms a track either at once, when start() finds no data in the outgoing one, or after a render
 * that ends in one of the two bounce callbacks. Those callbacks come in through events_, and both
 * finish in armNext(), which restores the effect flags and unlocks the interface. freezingTrack_
 * doubles as the state: -1 means idle, and start() and the callbacks test it before acting. The
 * studio is looked up anew on each entry because it may be absent.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TrackFreezeOnArm.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "MTK/Nxux/UXDeferredAlert.h"

#include <utility>

namespace {

IRecorderMultiTrax* multiTrax()
{
    return IRecorderEngine::hasShared() ? IRecorderEngine::shared().recorderMultiTrax() : nullptr;
}

} // namespace

TrackFreezeOnArm::TrackFreezeOnArm(TrackFreezeScreen& screen, IMainViewController* main) : screen_(screen), main_(main)
{
}

TrackFreezeOnArm::~TrackFreezeOnArm()
{
    events_.setDelegate(nullptr);
    auto* studio = multiTrax();
    // A listener that someone else has installed since is left in place; only our own is taken
    // off.
    if (studio == nullptr || studio->Delegate() != &events_)
        return;
    studio->SetDelegate(nullptr);
    if (main_ != nullptr)
        main_->recorderResetMultiTraxEvents();
}

void TrackFreezeOnArm::start(int freeze, int arm)
{
    auto* studio = multiTrax();
    if (studio == nullptr || isFreezing())
        return;
    // Saved before either path loads the other track's preset into the one rig.
    studio->SavePresetXmlForTrack(freeze);
    if (!studio->TrackHasData(freeze)) {
        studio->SetArm(arm, true);
        studio->LoadPresetXmlForTrack(arm);
        if (main_ != nullptr)
            main_->presetRecalled();
        return;
    }
    screen_.freezeStarted();
    if (main_ != nullptr)
        main_->disableGuiForBounce(true);
    freezingTrack_ = freeze;
    // Read before SetFx() below forces the effects on: a track with them off is rendered with them
    // on, and armNext() switches them off again.
    freezingTrackHasFx_ = studio->IsFx(freeze);
    nextArmedTrack_ = arm;
    nextArmedTrackHasFx_ = studio->IsFx(arm);
    // The listener and the fields above must be in place before StartFreeze(), since both
    // callbacks return early unless isFreezing().
    studio->SetDelegate(&events_);
    studio->SetFx(freeze, true);
    // A render that cannot start reports nothing: it ends here as a failed one.
    if (!studio->StartFreeze(freeze))
        multiTraxBounceError();
}

void TrackFreezeOnArm::armNext(IRecorderMultiTrax& studio)
{
    // Clearing both numbers first makes isFreezing() false by the time freezeEnded() runs, so the
    // screen sees an idle state and a repeated report is dropped.
    const int frozen = std::exchange(freezingTrack_, -1);
    const int next = std::exchange(nextArmedTrack_, -1);
    studio.SetFx(frozen, freezingTrackHasFx_);
    studio.Unfreeze(next);
    studio.SetArm(next, true);
    studio.SetFx(next, nextArmedTrackHasFx_);
    if (main_ != nullptr)
        main_->disableGuiForBounce(false);
    studio.LoadPresetXmlForTrack(next);
    if (main_ != nullptr)
        main_->presetRecalled();
    screen_.freezeEnded();
}

void TrackFreezeOnArm::multiTraxBounceDone()
{
    auto* studio = multiTrax();
    if (studio == nullptr || !isFreezing())
        return;
    // Needs freezingTrack_, so it has to come before armNext() resets it to -1.
    studio->FinishFreeze(freezingTrack_);
    armNext(*studio);
    studio->SetBounceMode(false, false);
    studio->ReturnToRealtime();
}

void TrackFreezeOnArm::multiTraxBounceError()
{
    auto* studio = multiTrax();
    if (studio == nullptr || !isFreezing())
        return;
    studio->AbandonFreeze(freezingTrack_);
    studio->ReturnToRealtime();
    armNext(*studio);
    IAppServices::shared().alerts().showWithMessage(kFreezeFailed);
}
