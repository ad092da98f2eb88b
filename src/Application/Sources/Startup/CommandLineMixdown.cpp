/*
 * Runs one bounce of the studio's project into a path and turns the outcome into an exit code.
 * start() checks that there is something to render, installs a listener as the studio's delegate
 * and hands over the path; the listener's answer arrives in ended(). Both report failure through
 * fail(), so when start() returns false, finished_ has already been called with 1.
 */
#include "Application/Sources/Startup/CommandLineMixdown.h"

#include "Application/Sources/Daw/DawMultiTrax.h"

#include <filesystem>
#include <ostream>

namespace {
constexpr int kExitFailure = 1;
} // namespace

CommandLineMixdown::CommandLineMixdown(DawMultiTrax* studio, std::string path, std::ostream& err,
                                       std::function<void(int)> finished)
    : studio_(studio), path_(std::move(path)), err_(err), finished_(std::move(finished))
{
}

CommandLineMixdown::~CommandLineMixdown()
{
    // listener_ is dropped again when the studio refuses the bounce, so nothing is aborted that
    // was never accepted.
    if (studio_ != nullptr && listener_ != nullptr)
        studio_->BounceTracksAbort();
}

bool CommandLineMixdown::start()
{
    std::error_code ignored;
    // Taken before the render can touch the file, because fail() chooses its closing words by it.
    existed_ = std::filesystem::exists(path_, ignored);
    if (studio_ == nullptr || studio_->Engine().getProject() == nullptr) {
        fail("no project is open");
        return false;
    }
    // Without clips or a drum song there is nothing to render, and no file would come.
    if (studio_->MaxRecordFrames() == 0) {
        fail("the project has nothing to mix down");
        return false;
    }
    listener_ = std::make_unique<MixdownListener>(*studio_, [this](bool done) { ended(done); });
    studio_->SetDelegate(listener_.get());
    // The bridge takes only absolute paths.
    const auto absolute = std::filesystem::absolute(path_, ignored).string();
    if (!studio_->BounceTracksTo(absolute.c_str(), true)) {
        listener_.reset();
        fail("the project has no output to mix down, or the file cannot be written");
        return false;
    }
    return true;
}

void CommandLineMixdown::ended(bool done)
{
    std::error_code ignored;
    // A render reported as done still counts as failed unless a regular file stands at the path.
    if (!done || !std::filesystem::is_regular_file(path_, ignored)) {
        fail("the render did not complete");
        return;
    }
    finished_(0);
}

void CommandLineMixdown::fail(const std::string& why)
{
    err_ << "tonewell: cannot mix down into " << path_ << ": " << why << "; " << path_
         << (existed_ ? " is left as it was" : " was not written") << "\n";
    finished_(kExitFailure);
}
