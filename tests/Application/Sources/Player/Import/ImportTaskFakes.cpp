/*
 * Gives tests a record of what an import task does: meter settings, files handed to the recorder
 * and engine calls. ImportBench makes its folders on construction, so they exist before a task
 * that is given the bench's members. RunUntil then steps the virtual clock, and the test reads the
 * records and the folders afterwards.
 */
#include "Application/Sources/Player/Import/ImportTaskFakes.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace ImportTest {

void FakeRecorder::copyPlayerPath(const std::string& path, bool isTemporary, int track)
{
    std::ifstream in(path, std::ios::binary);
    // Read during the call, so the bytes survive a later removal of the file; one that can't be
    // opened gives an empty string.
    puts.push_back({path, isTemporary, track, std::string(std::istreambuf_iterator<char>(in), {})});
}

FakeView::FakeView()
{
    progressMeter = Platform::UI::ProgressView::make({0, 0, 200, Platform::UI::ProgressView::kHeight});
    cancelButton = Platform::UI::Button::make({0, 0, 80, 30});
    activityIndicator = Platform::UI::ActivityIndicator::make();
    auxText1 = Platform::UI::TextView::make({0, 0, 200, 40});
}

void FakeView::setProgress(float fraction)
{
    progress.push_back(fraction);
    UserInterfaceTaskViewController::setProgress(fraction);
}

int ImportBench::Stops() const { return static_cast<int>(std::ranges::count(engine.calls, std::string("stop"))); }
int ImportBench::Plays() const { return static_cast<int>(std::ranges::count(engine.calls, std::string("play"))); }

ImportBench::ImportBench()
{
    fs::create_directories(documents);
    fs::create_directories(temporary);
    fs::permissions(temporary, fs::perms::owner_all, fs::perm_options::replace);
    player.documents = documents.string();
    player.converted = (folder / "private/converted").string();
}

bool ImportBench::RunUntil(const std::function<bool()>& done, double step)
{
    // The limit counts steps, so a condition that stays false ends the loop instead of hanging the
    // test.
    for (int i = 0; i < 6000 && !done(); ++i)
        clock.advance(step);
    return done();
}

std::vector<std::string> ImportBench::FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ImportTest
