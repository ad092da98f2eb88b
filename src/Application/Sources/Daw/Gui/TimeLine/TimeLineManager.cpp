/*
 * Converts timeline positions between samples, points and beats, and holds the tempo, length and
 * loop locators these rest on. Conversions to and from points read the scroll view's content width
 * on each call, so they follow the zoom without being told. Tempo and loop setters report to the
 * delegate, while the two flags are read from the user defaults each time and have no copy here.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Daw/Gui/TimeLine/GridSnap.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/UI/Containers/ScrollView.h"

#include <cmath>

namespace {

constexpr float kBeatsPerBar = 4.0f;
// Far beyond any project (a year at 240 BPM in sixteenths is about 8e8 steps); a count
// past it would not fit the step index.
constexpr float kMostSteps = 1e15f;

Platform::UserDefaults& defaults() { return IAppServices::shared().userDefaults(); }

bool readFlag(const char* key)
{
    auto& d = defaults();
    // A key that was never stored reads as off.
    return d.KeyExists(key) && d.BoolForKey(key);
}

void writeFlag(const char* key, bool on)
{
    auto& d = defaults();
    d.SetBool(key, on);
    d.Synchronize();
}

// Grid steps per bar for a tenth of the points per beat: sixteenths from 160-point bars,
// eighths from 120, beats from 80, else whole bars.
float stepsPerBar(float tenthOfBeatWidth)
{
    if (tenthOfBeatWidth >= 4.0f)
        return 16.0f;
    if (tenthOfBeatWidth >= 3.0f)
        return 8.0f;
    if (tenthOfBeatWidth >= 2.0f)
        return 4.0f;
    return 1.0f;
}

} // namespace

TimeLineManager& TimeLineManager::shared()
{
    static TimeLineManager manager;
    return manager;
}

TimeLineManager::TimeLineManager()
{
    // Written only when the key is missing, so a grid the user turned off stays off.
    if (!defaults().KeyExists(kGridOnKey))
        setGridActive(true);
}

void TimeLineManager::setBpm(float bpm)
{
    // The negated comparison also turns NaN away.
    if (!(bpm > 0.0f) || !std::isfinite(bpm))
        return;
    // The beats must be read before bpm_ changes. At 44100 Hz a locator on sample 88200 is beat 4
    // at 120 BPM; after a change to 60 BPM, beat 4 is sample 176400.
    const float startBeat = getBeatBySample(loopStart_);
    const float endBeat = getBeatBySample(loopEnd_);
    bpm_ = bpm;
    // Each setter tells the delegate too, so it gets loopChanged twice, the first time with the
    // end locator not yet moved, and then bpmChanged.
    setLoopStart(getSampleByBeat(startBeat));
    setLoopEnd(getSampleByBeat(endBeat));
    if (delegate_)
        delegate_->bpmChanged();
}

void TimeLineManager::setLoopStart(float samples)
{
    if (!std::isfinite(samples))
        return;
    loopStart_ = samples;
    if (delegate_)
        delegate_->loopChanged();
}

void TimeLineManager::setLoopEnd(float samples)
{
    if (!std::isfinite(samples))
        return;
    loopEnd_ = samples;
    if (delegate_)
        delegate_->loopChanged();
}

void TimeLineManager::setLooping(bool on)
{
    looping_ = on;
    if (delegate_)
        delegate_->loopChanged();
}

float TimeLineManager::contentWidth() const
{
    const auto view = scrollView_.lock();
    return view ? view->contentSize().width : 0.0f;
}

float TimeLineManager::getSampleByX(float x) const
{
    const float width = contentWidth();
    // In double precision, so a point far beyond the project still gives a finite sample.
    return width > 0.0f ? static_cast<float>(static_cast<double>(x) * (duration_ * sampleRate_) / width) : 0.0f;
}

float TimeLineManager::getXBySample(float sample) const
{
    const float width = contentWidth();
    const float samples = duration_ * sampleRate_;
    return width > 0.0f && samples > 0.0f ? static_cast<float>(static_cast<double>(sample) * width / samples) : 0.0f;
}

float TimeLineManager::getXByBeat(float beat) const
{
    const float width = contentWidth();
    // The default 360 seconds at 120 BPM are 720 beats, so a content width of 7200 points gives 10
    // points a beat.
    const float beats = duration_ * bpm_ / 60.0f;
    return width > 0.0f && beats > 0.0f ? beat * (width / beats) : 0.0f;
}

// The divisor is never 0: bpm_ starts at 120 and setBpm takes only positive values.
float TimeLineManager::getSampleByBeat(float beat) const { return beat * 60.0f * sampleRate_ / bpm_; }

float TimeLineManager::getBeatBySample(float sample) const { return sample * bpm_ / (60.0f * sampleRate_); }

float TimeLineManager::getSnappedSample(float sample) const
{
    if (!isGridActive())
        return sample;
    const float tenthsOfBeats = duration_ * 10.0f * bpm_ / 60.0f;
    // The quotient is a tenth of the beat width. With 360 seconds at 120 BPM, 28800 points / 7200
    // gives 4, so the grid has 16 steps a bar.
    const float perBar = stepsPerBar(contentWidth() / tenthsOfBeats);
    // Samples per step: at 120 BPM and 44100 Hz a beat is 22050 samples and a sixteenth 5512.5.
    const float step = (60.0f * sampleRate_ / bpm_) * kBeatsPerBar / perBar;
    const float steps = std::nearbyint(tenthsOfBeats * perBar);
    if (!(steps >= 1.0f) || !(steps < kMostSteps))
        return sample;
    return GridSnap::snappedStep(sample, step, static_cast<long>(steps)).value_or(sample);
}

bool TimeLineManager::isGridActive() const { return readFlag(kGridOnKey); }

void TimeLineManager::setGridActive(bool on) { writeFlag(kGridOnKey, on); }

bool TimeLineManager::isNavigatorHidden() const { return readFlag(kNavigatorHiddenKey); }

void TimeLineManager::setNavigatorHidden(bool hidden) { writeFlag(kNavigatorHiddenKey, hidden); }
