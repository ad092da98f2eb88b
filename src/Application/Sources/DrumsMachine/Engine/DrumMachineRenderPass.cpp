// The drum machine's work queue: the library scan, and the render passes that make the
// tempo-stretched files of the grooves in use before the engine's song is rebuilt.

#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "Application/Sources/DrumsMachine/Engine/DrumGrooveLibrary.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineStretch.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineUtils.h"
#include "MTK/Nxux/LocaleFreeNumbers.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/RunLoop/SerialQueue.h"

namespace fs = std::filesystem;

namespace {

// The length a groove's render file must have: the song plays its whole beats at the tempo,
// and a file that ends early leaves a gap before the next slot.
int64_t StretchedLength(DrumMachineFile& groove, float bpm)
{
    return std::min<int64_t>(DrumMachineUtils::framesAtBpm(groove.framesLength(), groove.bpm(), bpm),
                             std::numeric_limits<int>::max());
}

} // namespace

Platform::SerialQueue& DrumMachine::workQueue()
{
    if (!workQueue_)
        workQueue_ = std::make_unique<Platform::SerialQueue>();
    return *workQueue_;
}

void DrumMachine::waitForWorkQueue()
{
    if (workQueue_)
        workQueue_->waitUntilIdle();
}

void DrumMachine::post(std::function<void()> call)
{
    std::weak_ptr<DrumMachine*> alive = alive_;
    Platform::RunLoop::main().postFromAnyThread([alive, call = std::move(call)] {
        if (alive.lock())
            call();
    });
}

void DrumMachine::loadSounds()
{
    areSoundsLoaded_ = false;
    isMovingToEngine_.store(true); // no render pass before the library exists
    workQueue().async([this] {
        DrumGrooveLibrary::checkUnzipFiles(places_.resources / DrumGrooveLibrary::kArchiveName, places_.caches,
                                           defaults_);
        auto scan = std::make_shared<DrumGrooveLibrary::Scan>(DrumGrooveLibrary::scanLibrary(places_.caches));
        post([this, scan] {
            setLibrary(scan->root, scan->files);
            isMovingToEngine_.store(false);
            if (delegate)
                delegate->onDrumMachineSoundsLoaded(this);
            if (engineDelegate)
                engineDelegate->onDrumEngineSoundsLoaded(this);
        });
    });
}

std::string DrumMachine::renderPathFor(const DrumMachineFile& groove, float bpm) const
{
    const std::string name = Nxux::FormatNumber("%2.2f-", static_cast<double>(bpm)) + groove.name();
    return (places_.caches / NXPath::pathReplaceExtension(name, "wav")).string();
}

void DrumMachine::sequenceToEngineExecuteWhenDone(std::function<void()> done) { requestPass(std::move(done)); }

void DrumMachine::requestPass(std::function<void()> done)
{
    if (isMovingToEngine_.exchange(true))
        return; // the pass under way rebuilds from the sequence as it then is
    abortWorkQueue_.store(false);
    const uint64_t pass = pass_.fetch_add(1) + 1;
    workQueue().async([this, pass, snaps = theSnapsList_, done = std::move(done)] { runPass(pass, snaps, done); });
}

void DrumMachine::runPass(uint64_t pass, const std::vector<DrumMachineSnap>& snaps, const std::function<void()>& done)
{
    auto tellBoth = [this](auto toScreen, auto toStudio) {
        post([this, toScreen, toStudio] {
            if (delegate)
                toScreen(*delegate);
            if (engineDelegate)
                toStudio(*engineDelegate);
        });
    };
    auto progress = [&](float value) {
        tellBoth([this, value](DrumMachineDelegate& d) { d.onDrumMachineRenderProgress(this, value); },
                 [this, value](DrumEngineDelegate& d) { d.onDrumMachineEngineRenderProgress(this, value); });
    };
    for (;;) {
        const float target = theBpm_.load(), previous = theRenderedBpm_.load();
        theRenderedBpm_.store(target);
        std::vector<DrumMachineSnap> missing;
        for (const auto& snap : snaps) {
            snap->setRenderPath({});
            if (!(snap->file()->bpm() > 0.0f))
                continue; // a groove of unknown tempo plays its own file
            if (StretchedLength(*snap->file(), target) == snap->file()->framesLength())
                continue; // at its own tempo a groove plays as recorded
            const std::string path = renderPathFor(*snap->file(), target);
            snap->setRenderPath(path);
            std::error_code error;
            if (!fs::exists(path, error))
                missing.push_back(snap);
        }
        if (!missing.empty()) {
            if (missing.size() > 1 && target != previous)
                post([this] { engine_->PartsClearAll(); }); // silence rather than out of time
            tellBoth([this](DrumMachineDelegate& d) { d.onDrumMachineStartsRender(this); },
                     [this](DrumEngineDelegate& d) { d.onDrumMachineEngineStartsRender(this); });
            progress(0.0f);
            for (size_t k = 0; k < missing.size(); ++k) {
                progress(static_cast<float>(k + 1) / static_cast<float>(missing.size()));
                auto& groove = *missing[k]->file();
                stretch_->SyncStretch(groove.path(), missing[k]->renderPath(), groove.bpm() / target,
                                      static_cast<int>(StretchedLength(groove, target)));
                if (abortWorkQueue_.load()) {
                    post([this] {
                        if (delegate) {
                            delegate->onDrumMachineEndsRender(this);
                            delegate->onDrumMachineDoneRenderCheck(this);
                        }
                        if (engineDelegate)
                            engineDelegate->onDrumMachineEngineEndsRender(this);
                    });
                    return; // the abort clears isMovingToEngine once it has waited
                }
                if (theRenderedBpm_.load() != theBpm_.load())
                    break; // the tempo moved on: start over with it
            }
            progress(1.0f);
            tellBoth([this](DrumMachineDelegate& d) { d.onDrumMachineEndsRender(this); },
                     [this](DrumEngineDelegate& d) { d.onDrumMachineEngineEndsRender(this); });
        }
        if (theBpm_.load() == theRenderedBpm_.load())
            break;
    }
    post([this, pass, done] {
        if (pass != pass_.load())
            return; // aborted or superseded: the pass asked for since then rebuilds
        batchBuildEngineSequence();
        isMovingToEngine_.store(false); // only now: the render paths have been read
        if (delegate)
            delegate->onDrumMachineDoneRenderCheck(this);
        if (done)
            done();
    });
}

void DrumMachine::abortWaitSyncWorkQueue()
{
    if (!isMovingToEngine_.load())
        return;
    abortWorkQueue_.store(true);
    stretch_->Cancel();
    pass_.fetch_add(1);
    // The running item gives up within one stretch block; the stretch removes its partial file.
    workQueue().waitUntilIdle();
    stretch_->ClearCancel();
    abortWorkQueue_.store(false);
    isMovingToEngine_.store(false);
}

std::string DrumMachine::newPathForRender()
{
    std::string prefix = engineDelegate ? engineDelegate->onDrumEngineRenderFilePrefix(this) : std::string();
    // The prefix is a project's name: it must stay a plain file name.
    if (prefix.empty() || !NXPath::isPlainFileName(prefix + "_Drumtrack_001.wav"))
        prefix = "Song";
    for (int number = 1;; ++number) {
        const fs::path path = places_.documents / (prefix + Nxux::FormatNumber("_Drumtrack_%03d.wav", number));
        std::error_code error;
        if (!fs::exists(fs::symlink_status(path, error)))
            return path.string();
    }
}

bool DrumMachine::renderOnFile()
{
    if (isPlaying())
        stop();
    const std::string path = newPathForRender();
    engine_->SetBounceMode(true);
    const bool written = engine_->RenderOnFile(path);
    engine_->SetBounceMode(false);
    if (written && engineDelegate)
        engineDelegate->onDrumEngineFileRenderedAtPath(this, path);
    return written;
}
