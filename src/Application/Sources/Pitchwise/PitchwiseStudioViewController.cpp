/*
 * Shows the tuner's readings as text and as a trace. The container pushes a note into
 * updateAnimation on each tick, and the panel then pulls the frequency and either the waveform or
 * the waiting cents readings back through the container. waveMode_ decides which of the two is
 * pulled and which markers are visible, and setWaveMode keeps the views and the engine in step
 * with it. viewDidLoad creates the playhead and triangles, so the code tests them, the outlets and
 * the container for null before use.
 */
#include "Application/Sources/Pitchwise/PitchwiseStudioViewController.h"

#include "Application/Sources/Pitchwise/PitchwiseNoteText.h"
#include "Application/Sources/Pitchwise/PitchwiseViewController.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Platform::UI;

namespace {

Image image(const std::string& name) { return LayoutLoader::shared().imageNamed(name); }

// Each change redraws the label and whatever lies under it, so only changes are made.
void reveal(Label& label)
{
    // fadeOutLabels leaves the labels at 0.2, so a new reading has to bring them back to full
    // opacity.
    if (label.alpha() != 1)
        label.setAlpha(1);
}

void showText(Label& label, const std::string& text)
{
    // Equal text is not enough: a label that still carries attributed text must be set again to
    // become plain.
    if (label.text() != text || !label.attributedText().isEmpty())
        label.setText(text);
    reveal(label);
}

void showNote(Label& label, const std::string& text, float letterSize, float restSize)
{
    // The reverse of showText: the same characters in plain form still need the two letter sizes
    // applied.
    if (label.text() != text || label.attributedText().isEmpty())
        label.setAttributedText(Pitchwise::noteText(text, letterSize, restSize));
    reveal(label);
}

std::string printed(const char* format, double value)
{
    // The longest float under "%.2f Hz" has a sign, 39 digits and ".00 Hz", 46 characters in all,
    // which fits with its terminator. snprintf would cut anything longer.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

void PitchwiseStudioViewController::viewDidLoad()
{
    // Without a container the panel keeps the short layout.
    const bool tall = container_ && container_->isTallScreen();
    if (seismographView) {
        seismographView->setTallScreen(tall);
        if (tall)
            seismographView->setFrame(Rect(6, 104, 310, 310));
        // The tall frame is set and laid out before the next line reads it, so the playhead is
        // placed by the final size.
        seismographView->layoutIfNeeded();
    }
    const Rect trace = seismographView ? seismographView->frame() : Rect();
    playhead_ = std::make_shared<TunerPlayhead>();
    // The 10 by 8 marker starts on the trace's middle line, 40 points in from its right edge. For
    // the tall frame that gives x = 6 + 310 - 40 = 276 and y = 104 + 155 - 4 = 255, so its centre
    // is at y = 259, the middle of 104 to 414.
    playhead_->setFrame(Rect(trace.minX() + trace.width() - 40, trace.minY() + trace.height() / 2 - 4, 10, 8));
    leftTriangle_ = TunerTriangle::make(Rect(110, 26, 10, 10), true);
    rightTriangle_ = TunerTriangle::make(Rect(200, 26, 10, 10), false);
    const View::Ptr root = view();
    for (const View::Ptr& made : {View::Ptr(playhead_), View::Ptr(leftTriangle_), View::Ptr(rightTriangle_)})
        root->addSubview(made);
    if (tall) {
        if (backgroundImage) {
            // At its own size: a background stretched to the panel costs a scaled copy per frame.
            backgroundImage->setImage(image("Pitchwise_StudioBackground-568h"));
            backgroundImage->setFrame(Rect(0, 0, 320, 568));
        }
        if (glassImage) {
            glassImage->setImage(image("Pitchwise_StudioGlass-568h"));
            glassImage->setFrame(Rect(0, 28, 320, 390));
        }
        const std::pair<View::Ptr, Rect> frames[] = {{freqLabel, Rect(9, 38, 93, 47)},
                                                     {centsLabel, Rect(221, 38, 93, 47)},
                                                     {noteLabel, Rect(114, 27, 92, 50)},
                                                     {noteMiniLabel, Rect(283, 248, 28, 22)},
                                                     {leftTriangle_, Rect(140, 80, 10, 10)},
                                                     {rightTriangle_, Rect(170, 80, 10, 10)},
                                                     {onButton, Rect(12, 324, 90, 40)},
                                                     {muteButton, Rect(218, 324, 90, 40)},
                                                     {currentSettingsLabel, Rect(11, 104, 100, 21)}};
        for (const auto& [view, frame] : frames)
            if (view)
                view->setFrame(frame);
    }
    // The playhead and triangles were just added on top, so the glass has to be raised again to
    // cover them.
    if (glassImage)
        root->bringSubviewToFront(glassImage);
    // Blank until a note comes: the layout's placeholder text means nothing to a player.
    for (const auto& label : {noteLabel, noteMiniLabel})
        if (label) {
            label->setText("");
            label->setTextAlignment(TextAlignment::Center);
        }
    for (const auto& label : {freqLabel, noteLabel, noteMiniLabel, centsLabel})
        if (label)
            label->setTextColor(Color::white(1));
    // waveMode_ is already true, but the call is still needed: it hides or shows the parts made
    // above and switches on the engine's waveform output. It also overrides any mode set before
    // the view loaded.
    setWaveMode(true);
}

void PitchwiseStudioViewController::viewWillAppear(bool)
{
    if (!container_)
        return;
    // The tuner may have been switched while another panel was up, so both buttons are read afresh
    // from the engine.
    if (onButton)
        onButton->setSelected(container_->isTunerOn());
    if (muteButton)
        muteButton->setSelected(container_->isTunerMute());
    if (currentSettingsLabel)
        currentSettingsLabel->setText(container_->getSettingsText());
    // With the tuner off the container's ticks return early, so nothing else would dim the old
    // reading.
    if (!container_->isTunerOn())
        fadeOutLabels();
}

// Both rates depend on the trace's frame, so the view must be loaded before they are asked for;
// setStudioMode sees to that.
float PitchwiseStudioViewController::getDecimation() const
{
    const float w = seismographView ? seismographView->frame().width() : 0;
    return (w - SeismographPlotView::kPlayheadRoom) / 2;
}

float PitchwiseStudioViewController::getWaveDecimation() const
{
    return seismographView ? seismographView->frame().width() : 0;
}

void PitchwiseStudioViewController::setWantsGlow(bool on)
{
    if (seismographView)
        seismographView->plotView()->setUseGlow(on);
}

// The playhead and small note belong to the cents trace and the triangles to the waveform, so each
// mode hides the other's parts.
void PitchwiseStudioViewController::setWaveMode(bool on)
{
    waveMode_ = on;
    if (playhead_)
        playhead_->setHidden(on);
    if (noteMiniLabel)
        noteMiniLabel->setHidden(on);
    for (const auto& triangle : {leftTriangle_, rightTriangle_})
        if (triangle)
            triangle->setHidden(!on);
    if (seismographView)
        seismographView->setWaveMode(on);
    if (container_)
        container_->setTunerOscEnabled(on);
}

void PitchwiseStudioViewController::updateTriangles(bool detected, float cents)
{
    if (!waveMode_ || !leftTriangle_ || !rightTriangle_)
        return;
    // The window runs from -3 up to but not including 3: -3 lights both green, -5 turns the left
    // red and 7 turns the right red.
    if (!detected) {
        leftTriangle_->setOffMode();
        rightTriangle_->setOffMode();
    } else if (cents >= kZoneLow && cents < kZoneHigh) {
        leftTriangle_->setGreenMode();
        rightTriangle_->setGreenMode();
    } else if (cents < kZoneLow) {
        leftTriangle_->setRedMode();
        rightTriangle_->setOffMode();
    } else if (cents > kZoneHigh) {
        leftTriangle_->setOffMode();
        rightTriangle_->setRedMode();
    }
}

void PitchwiseStudioViewController::updateAnimation(bool detected, const std::string& note, int octave, float cents)
{
    // NaN would fail each comparison below and infinity would print as text, so either one counts
    // as no note.
    if (!std::isfinite(cents))
        detected = false;
    if (detected) {
        if (freqLabel && container_)
            showText(*freqLabel, printed("%.2f Hz", static_cast<double>(container_->getTunerFrequency())));
        if (noteLabel)
            showNote(*noteLabel, note + std::to_string(octave), 50, 36);
        // Written in wave mode too, although hidden there, so that it is current as soon as the
        // mode changes.
        if (noteMiniLabel)
            showNote(*noteMiniLabel, note, 20, 14);
        if (centsLabel) {
            // At -101 or below the old number stays and is only made visible again. Above that,
            // 4.5 prints as "+4.50" and -7.5 as "-7.50", since printf adds only the minus sign
            // itself.
            if (cents > -101)
                showText(*centsLabel, (cents > 0 ? "+" : "") + printed("%.2f", static_cast<double>(cents)));
            reveal(*centsLabel);
        }
        if (seismographView)
            seismographView->highlightGreenZone(cents >= kZoneLow && cents < kZoneHigh);
        updateTriangles(true, cents);
    } else {
        updateTriangles(false, cents);
        // Only the opacity changes, so the last reading stays legible in dim form.
        fadeOutLabels();
        if (seismographView)
            seismographView->highlightGreenZone(false);
    }
    if (!seismographView || !container_)
        return;
    const auto& plot = seismographView->plotView();
    if (waveMode_) {
        const auto wave = container_->getTunerWave();
        // A note without a waveform keeps the previous trace on screen. Without a note the empty
        // value goes through to the plot instead.
        if (detected && !wave)
            return;
        plot->setWaveData(wave);
    } else {
        drainDots();
    }
    plot->setNeedsDisplay();
}

// Needs seismographView and the container, which updateAnimation has checked. More than one
// reading can arrive between ticks, so the loop takes them until none is left, and the caller
// redraws once for the lot.
void PitchwiseStudioViewController::drainDots()
{
    const auto& plot = seismographView->plotView();
    const Rect trace = seismographView->frame();
    while (const auto reading = container_->getTunerDots()) {
        // Readings are scaled by 100 to cents, so 0.12 becomes 12. One that is not finite still
        // adds a dot, as kNoNote, so that the history keeps its pace.
        const float r = std::isfinite(*reading) ? *reading * 100.0f : SeismographPlotView::kNoNote;
        plot->addDot(r);
        if (!playhead_)
            continue;
        // Below -100, as with a reading of -1.2, the playhead dims and stays at its last height.
        if (r < -100) {
            playhead_->setAlpha(kDimPlayheadAlpha);
            continue;
        }
        playhead_->setAlpha(1);
        // y grows downwards, so the offset is subtracted: on the tall trace an offset of 20 puts
        // the centre at 259 - 20 = 239. The clamp keeps it between 104 and 414.
        const float y = std::clamp(trace.midY() - plot->clippedOffset(r), trace.minY(), trace.maxY());
        playhead_->setCenter({playhead_->center().x, y});
    }
}

void PitchwiseStudioViewController::fadeOutLabels()
{
    Animator::animate(kFadeSeconds, [this] {
        for (const View::Ptr& label :
             {View::Ptr(freqLabel), View::Ptr(noteLabel), View::Ptr(noteMiniLabel), View::Ptr(centsLabel)})
            if (label)
                label->setAlpha(kFadedAlpha);
        // In the other mode the triangles are hidden and need no fade.
        if (waveMode_)
            for (const auto& triangle : {leftTriangle_, rightTriangle_})
                if (triangle)
                    triangle->setAlpha(kFadedAlpha);
    });
}

void PitchwiseStudioViewController::touchesEnded(const Touches& touches)
{
    if (touches.empty() || !seismographView || !isViewLoaded())
        return;
    // The point is taken in the root view's coordinates to match the trace's frame. Only the first
    // touch counts, so lifting several fingers switches once.
    const Point at = touches.front()->locationInView(view().get());
    if (seismographView->frame().contains(at))
        setWaveMode(!waveMode_);
}

void PitchwiseStudioViewController::onPressed(Control*)
{
    if (!onButton || !container_)
        return;
    onButton->setSelected(!onButton->isSelected());
    container_->setTunerOn(onButton->isSelected());
    // Asks the engine rather than the button, so the labels fade only if the tuner really went
    // off.
    if (!container_->isTunerOn())
        fadeOutLabels();
    if (seismographView) {
        seismographView->highlightGreenZone(false);
        // Once the tuner is off no tick will replace the last waveform, so it is cleared and
        // redrawn here.
        if (!onButton->isSelected()) {
            seismographView->plotView()->setWaveData(std::nullopt);
            seismographView->plotView()->setNeedsDisplay();
        }
    }
}

void PitchwiseStudioViewController::mutePressed(Control*)
{
    if (!muteButton || !container_)
        return;
    // The button flips first and its new state is what the engine receives, so the two agree only
    // if they did before; viewWillAppear lines them up.
    muteButton->setSelected(!muteButton->isSelected());
    container_->setTunerMute(muteButton->isSelected());
}
