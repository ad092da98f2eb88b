/*
 * Builds the grid's subviews from the current bounds and shows one set or the other by mode.
 * Waking from a layout, changing the screen kind and being laid out all lead to build, which
 * discards the old views, makes new ones and ends in applyMode. That last step also restarts the
 * plot, so a rebuild empties the trace. The plot and the mode and light flags outlive a rebuild;
 * the labels do not, and their texts return to the defaults.
 */
#include "Application/Sources/Pitchwise/SeismographView.h"

#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Drawing/Font.h"

using namespace Platform::UI;

namespace {

// Colour channels run from 0 to 255 here, but alpha is already 0 to 1.
Color rgb(float r, float g, float b, float a = 1) { return Color::rgba(r / 255, g / 255, b / 255, a); }

const Color kLightGrey = rgb(97, 97, 97), kDarkGrey = rgb(49, 48, 48), kNumberGrey = rgb(93, 92, 90);
const Color kZoneIdle = rgb(36, 66, 31), kZoneLit = rgb(25, 149, 27, 0.8f);
// In the order of hLines_: the four lines above the middle from the nearest outwards, then the
// four below.
constexpr const char* kNumberTexts[] = {"+5", "+10", "+20", "+40", "-5", "-10", "-20", "-40"};

View::Ptr line(const Rect& frame, Color color)
{
    auto view = View::make(frame);
    view->setBackgroundColor(color);
    view->setUserInteractionEnabled(false);
    return view;
}

} // namespace

SeismographView::SeismographView()
{
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(false);
    // Made here rather than in build, because setTallScreen sets its scale before building.
    plot_ = std::make_shared<SeismographPlotView>();
}

void SeismographView::awakeFromLayout()
{
    View::awakeFromLayout();
    build();
}

void SeismographView::setTallScreen(bool tall)
{
    tall_ = tall;
    plot_->setScale(tall ? Pitchwise::CentsScale::kTallScalePoints : Pitchwise::CentsScale::kScalePoints);
    build();
}

void SeismographView::layoutSubviews() { build(); }

void SeismographView::build()
{
    // Clearing the vectors drops only this view's pointers, so each old view must leave the
    // superview first or it would stay under the new grid.
    for (auto* group : {&hLines_, &hShortLines_, &vLines_})
        for (const auto& view : *group)
            view->removeFromSuperview();
    for (const auto& label : numbers_)
        label->removeFromSuperview();
    hLines_.clear();
    hShortLines_.clear();
    vLines_.clear();
    numbers_.clear();
    // These are null before the first build. zoneLight_ is not listed because it sits inside
    // greenZone_ and goes with it.
    for (const auto& view : {greenZone_, middleLine_, verticalLine_})
        if (view)
            view->removeFromSuperview();

    const float w = bounds().width(), h = bounds().height(), z = tall_ ? 36.0f : 30.0f;
    // Centred on the middle line: with h = 300 and z = 30 it spans 135 to 165. It ends where the
    // playhead's vertical line stands.
    greenZone_ = line(Rect(0, h / 2 - z / 2, w - 40, z), kZoneIdle);
    zoneLight_ = line(Rect(0, 0, w - 40, z), kZoneLit);
    // The light is a new view, so a zone lit before the rebuild must be lit again from the flag.
    zoneLight_->setAlpha(zoneLit_ ? 1 : 0);
    greenZone_->addSubview(zoneLight_);
    addSubview(greenZone_);
    for (int i = 1; i <= 4; ++i) {
        vLines_.push_back(line(Rect(static_cast<float>(i) * w / 5, 0, 1, h), kDarkGrey));
        addSubview(vLines_.back());
    }
    middleLine_ = line(Rect(0, h / 2, w - 33, 1), kLightGrey);
    verticalLine_ = line(Rect(w - 40, 0, 1, h), kDarkGrey);
    addSubview(middleLine_);
    addSubview(verticalLine_);
    // The lines above must come first, since the number texts are matched to hLines_ by index.
    addValuesLines(true);
    addValuesLines(false);
    addValuesNumbers();

    // The frame is set before applyMode, which makes the plot size its history from its own width.
    // The plot goes to the front so the trace draws over the new lines.
    plot_->setFrame(bounds());
    addSubview(plot_);
    bringSubviewToFront(plot_);
    applyMode();
}

void SeismographView::addValuesLines(bool above)
{
    const float w = bounds().width(), h = bounds().height(), a = tall_ ? 32.0f : 27.0f;
    const float away = above ? -1.0f : 1.0f;
    for (int i = 1; i <= 4; ++i) {
        // y grows downwards. With h = 300 and a = 27 the first two lines above lie at 123 and 96,
        // and the short line between them at 109.5.
        const float y = h / 2 + away * a * static_cast<float>(i);
        hLines_.push_back(line(Rect(15, y, w - 48, 1), kDarkGrey));
        addSubview(hLines_.back());
        if (i <= 3) {
            hShortLines_.push_back(line(Rect(w - 53, y + away * a / 2, 20, 1), kDarkGrey));
            addSubview(hShortLines_.back());
        }
    }
}

void SeismographView::addValuesNumbers()
{
    const Font font = Font::named("HelveticaNeue-Bold", 13);
    for (std::size_t i = 0; i < hLines_.size(); ++i) {
        const Rect at = hLines_[i]->frame();
        auto label = Label::make(Rect(at.maxX() + 4, at.minY() - 16, 25, 30));
        label->setFont(font);
        label->setTextColor(kNumberGrey);
        label->setBackgroundColor(Color::clear());
        label->setTextAlignment(TextAlignment::Left);
        numbers_.push_back(label);
        addSubview(label);
    }
    // Runs after the labels exist, as setNumberText ignores an index without a label.
    for (std::size_t i = 0; i < std::size(kNumberTexts); ++i)
        setNumberText(i, kNumberTexts[i]);
}

void SeismographView::setNumberText(std::size_t index, const std::string& text)
{
    if (index < numbers_.size())
        numbers_[index]->setText(text);
}

void SeismographView::setWaveMode(bool on)
{
    waveMode_ = on;
    applyMode();
}

void SeismographView::applyMode()
{
    if (!greenZone_)
        return; // not built yet: the first build applies the mode
    for (const auto& view : {verticalLine_, greenZone_, middleLine_})
        view->setHidden(waveMode_);
    for (const auto* group : {&hLines_, &hShortLines_})
        for (const auto& view : *group)
            view->setHidden(waveMode_);
    for (const auto& label : numbers_)
        label->setHidden(waveMode_);
    for (const auto& view : vLines_)
        view->setHidden(!waveMode_);
    // This empties the plot's history even when the mode is unchanged.
    plot_->setWaveMode(waveMode_);
}

void SeismographView::highlightGreenZone(bool lit)
{
    // Repeated calls with the same state stop here, so they do not start the fade over.
    if (lit == zoneLit_)
        return;
    // Stored before the null check, so a call made before the first build still takes effect
    // there.
    zoneLit_ = lit;
    if (!zoneLight_)
        return;
    if (lit)
        zoneLight_->setAlpha(1);
    else
        Animator::animate(0.5, [light = zoneLight_] { light->setAlpha(0); });
}
