/*
 * Renders a track by splitting each block into pieces that lie within one clip and one straight
 * stretch of its gain, with silence between clips. Edits build a new list, usually from a copy of
 * the current one, and pass it to publish; the copies share their audio sources, so a change does
 * not reopen files. The two render methods raise rendering_ before loading the list and count the
 * block in blocksFinished_ before lowering it, and publish and collectGarbage rely on that order
 * to decide when a replaced list can be freed.
 */
#include "DAW/Audio/SequenceSource.h"

#include <algorithm>
#include <cmath>

namespace Vorn::DAW::Audio {

float SequenceSource::Placement::getCurrentAmplitude(std::int64_t position) const
{
    const auto q = static_cast<float>(position);
    const auto s = static_cast<float>(playStart);
    const auto e = static_cast<float>(end());
    const auto fi = static_cast<float>(fadeIn);
    const auto fo = static_cast<float>(fadeOut);
    const float a = amplitude;
    // The end position itself is let through, because the last piece of a clip ramps towards the
    // gain there.
    if (q > e)
        return 0.0f;
    // Without this case a clip with no fade-in would start at gain 0, as the branch below
    // multiplies by q - s, which is 0 here.
    if (fadeIn == 0 && position == playStart)
        return a;
    // With a fade-in of 1000 frames and amplitude 1, the gain 500 frames in is 500 /
    // sqrt(1000001), about 0.5.
    if (q <= s + fi) {
        const float slope = std::sqrt(fi * fi + a * a);
        return slope > 0.0f ? a * (q - s) / slope : 0.0f;
    }
    if (q >= s + fo) {
        const float length = e - (s + fo);
        const float slope = std::sqrt(length * length + a * a);
        return slope > 0.0f ? a - a * (q - (s + fo)) / slope : 0.0f;
    }
    return a;
}

// For a clip from 100 to 200 with fadeIn 10 and fadeOut 80, position 100 gives 10, 110 gives 70
// and 180 gives 20. Corners at the position itself are passed over, so the result is at least 1
// inside the clip and the render loop moves on.
std::int64_t SequenceSource::Placement::untilNextCorner(std::int64_t position) const
{
    std::int64_t next = end();
    for (const auto corner : {playStart + fadeIn, playStart + fadeOut})
        if (corner > position)
            next = std::min(next, corner);
    return next - position;
}

// Starts with an empty list so that the render thread has one to read before the first event. The
// pointer is stored in the body because current_ is declared, and so initialised, before owned_.
SequenceSource::SequenceSource() : owned_(std::make_unique<const EventList>()) { current_.store(owned_.get()); }

SequenceSource::~SequenceSource() = default;

void SequenceSource::publish(std::unique_ptr<const EventList> list)
{
    // The swap must come before rendering_ is read: if the flag is then false, a later block can
    // only load the new list and the old one can be freed at once.
    current_.store(list.get());
    // A block that began after the swap reads the new list; one still running may hold
    // the old list until it finishes.
    if (rendering_.load())
        retired_.emplace_back(std::move(owned_), blocksFinished_.load());
    owned_ = std::move(list);
    collectGarbage();
}

void SequenceSource::collectGarbage()
{
    const bool idle = !rendering_.load();
    const std::uint64_t finished = blocksFinished_.load();
    // A list retired at count 7 may be in use by the eighth block, so it goes once the count
    // reaches 8, or as soon as no block is running.
    std::erase_if(retired_, [&](const auto& entry) { return idle || finished > entry.second; });
}

void SequenceSource::addAudioEvent(std::unique_ptr<juce::AudioFormatReader> reader, const Placement& placement)
{
    if (reader == nullptr)
        return;
    // The source takes ownership of the released reader.
    auto source = std::make_shared<juce::AudioFormatReaderSource>(reader.release(), true);
    source->setLooping(false);
    // Before prepareToPlay the rate is 0 and the new source is left alone; prepareToPlay then
    // prepares it with the others.
    if (sampleRate_ > 0.0)
        source->prepareToPlay(blockSize_, sampleRate_);
    auto list = std::make_unique<EventList>(mainThreadList());
    const auto after =
        std::upper_bound(list->begin(), list->end(), placement.playStart,
                         [](std::int64_t start, const Event& event) { return start < event.placement.playStart; });
    list->insert(after, Event{std::move(source), placement});
    publish(std::move(list));
}

void SequenceSource::removeAudioEvent(int index)
{
    if (index < 0 || index >= getNumEvents())
        return;
    auto list = std::make_unique<EventList>(mainThreadList());
    list->erase(list->begin() + index);
    publish(std::move(list));
}

bool SequenceSource::removeAudioEventByClipId(int clipId)
{
    const auto& events = mainThreadList();
    const auto found =
        std::find_if(events.begin(), events.end(), [clipId](const Event& e) { return e.placement.clipId == clipId; });
    if (found == events.end())
        return false;
    removeAudioEvent(static_cast<int>(found - events.begin()));
    return true;
}

bool SequenceSource::modifyAudioEvent(int clipId, const Placement& placement)
{
    auto list = std::make_unique<EventList>(mainThreadList());
    const auto found =
        std::find_if(list->begin(), list->end(), [clipId](const Event& e) { return e.placement.clipId == clipId; });
    if (found == list->end())
        return false;
    // The caller's clipId and totalLength are ignored in favour of the event's own.
    const auto totalLength = found->placement.totalLength;
    found->placement = placement;
    found->placement.clipId = clipId;
    found->placement.totalLength = totalLength;
    // Kept in order of play start, the changed event after others that start with it.
    auto event = std::move(*found);
    // Taken out and inserted again, since a new start can change its place: with starts 0, 100 and
    // 200, moving the first to 150 gives 100, 150, 200.
    list->erase(found);
    const auto after =
        std::upper_bound(list->begin(), list->end(), event.placement.playStart,
                         [](std::int64_t start, const Event& e) { return start < e.placement.playStart; });
    list->insert(after, std::move(event));
    publish(std::move(list));
    return true;
}

void SequenceSource::clear() { publish(std::make_unique<const EventList>()); }

int SequenceSource::getNumEvents() const { return static_cast<int>(mainThreadList().size()); }

std::optional<SequenceSource::Placement> SequenceSource::getEventByClipIndex(int clipId) const
{
    for (const auto& event : mainThreadList())
        if (event.placement.clipId == clipId)
            return event.placement;
    return std::nullopt;
}

void SequenceSource::prepareToPlay(int samplesPerBlockExpected, double sampleRate)
{
    sampleRate_ = sampleRate;
    blockSize_ = samplesPerBlockExpected;
    for (const auto& event : mainThreadList())
        event.source->prepareToPlay(samplesPerBlockExpected, sampleRate);
}

void SequenceSource::releaseResources()
{
    for (const auto& event : mainThreadList())
        event.source->releaseResources();
    // Back to 0, so events added from now on wait for the next prepareToPlay.
    sampleRate_ = 0.0;
    blockSize_ = 0;
}

juce::int64 SequenceSource::getTotalLength() const
{
    const auto& events = mainThreadList();
    if (events.empty())
        return 0;
    return events.back().placement.playStart + events.back().source->getTotalLength();
}

bool SequenceSource::skipSilence(int numSamples)
{
    rendering_.store(true);
    const EventList& events = *current_.load();
    const std::int64_t from = nextReadPosition_.load();
    const std::int64_t to = from + numSamples;
    // Any clip that overlaps the frames could cover one of them.
    const bool silent = std::none_of(events.begin(), events.end(), [from, to](const Event& e) {
        // The range is half open: for 512 frames from 1000, a clip starting at 1511 counts and one
        // starting at 1512 does not. The last test leaves out clips trimmed to nothing.
        return e.placement.playStart < to && e.placement.end() > from && e.placement.end() > e.placement.playStart;
    });
    if (silent)
        nextReadPosition_.store(to);
    blocksFinished_.fetch_add(1);
    rendering_.store(false);
    return silent;
}

void SequenceSource::getNextAudioBlock(const juce::AudioSourceChannelInfo& info)
{
    rendering_.store(true);
    const EventList& events = *current_.load();

    auto& buffer = *info.buffer;
    buffer.clear(info.startSample, info.numSamples);
    std::int64_t p = nextReadPosition_.load();
    int offset = 0;
    while (offset < info.numSamples) {
        const int remaining = info.numSamples - offset;
        // The list is sorted by start, so the first match is the earliest clip, and it keeps
        // sounding until its end even when another begins meanwhile.
        const auto covering = std::find_if(events.begin(), events.end(), [p](const Event& e) {
            return e.placement.playStart <= p && p < e.placement.end();
        });
        if (covering != events.end()) {
            const auto& placement = covering->placement;
            const int m = static_cast<int>(std::min<std::int64_t>(remaining, placement.untilNextCorner(p)));
            // Timeline to file position: with playStart 1000 and waveStart 200, frame 1050 reads
            // from 250.
            covering->source->setNextReadPosition(p - placement.playStart + placement.waveStart);
            covering->source->getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, info.startSample + offset, m));
            const float from = placement.getCurrentAmplitude(p);
            const float to = placement.getCurrentAmplitude(p + m);
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.applyGainRamp(c, info.startSample + offset, m, from, to);
            p += m;
            offset += m;
            continue;
        }
        // Silence until a clip that starts within the rest of the block.
        const auto next = std::find_if(events.begin(), events.end(), [p](const Event& e) {
            return e.placement.playStart >= p && e.placement.totalLength != 0;
        });
        // For 512 frames from 900 and a clip at 1000, this skips 100 cleared frames and leaves 412
        // to fill. The test for a distance above 0 keeps an empty clip starting at p from
        // repeating the loop without progress.
        if (next != events.end() && next->placement.playStart - p > 0 && next->placement.playStart - p < remaining) {
            offset += static_cast<int>(next->placement.playStart - p);
            p = next->placement.playStart;
            continue;
        }
        p += remaining;
        break;
    }
    nextReadPosition_.store(p);

    blocksFinished_.fetch_add(1);
    rendering_.store(false);
}

} // namespace Vorn::DAW::Audio
