/*
 * Shows one clip as a coloured block in a navigator row and keeps it in step with the project
 * tree. A selection change recolours the block, while a change of its start or end asks the row to
 * place its clips again. Colours come from the row, so updateBackground has an effect only once
 * the block lies in a NavigatorTrack.
 */
#include "Application/Sources/Daw/Gui/TimeLine/NavigatorClip.h"

#include "Application/Sources/Daw/Gui/TimeLine/NavigatorTrack.h"
#include "DAW/ProjectIds.h"

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;

NavigatorClip::NavigatorClip(const Vorn::DAW::Project::Item& clip) : wrapper_(std::make_unique<ItemWrapper>(clip, this))
{
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
    borderColor_ = Color::white(1.0f / 3);
    borderWidth_ = 1;
}

// Cleared first, so nothing can call back into this half-destroyed view while the wrapper is torn
// down.
NavigatorClip::~NavigatorClip() { wrapper_->setDelegate(nullptr); }

bool NavigatorClip::isSelected() const
{
    return static_cast<bool>(wrapper_->getItem().getNode().getProperty(Ids::isSelected, false));
}

void NavigatorClip::updateBackground()
{
    auto* row = dynamic_cast<NavigatorTrack*>(superview().get());
    if (row == nullptr)
        return;
    const bool selected = isSelected();
    // A row without colours gives a clear base, but withAlpha still sets its opacity.
    const auto colour = row->clipsColors.empty() ? Color::clear() : row->clipsColors.front();
    setBackgroundColor(colour.withAlpha(selected ? 0.8f : 0.6f));
    borderColor_ = row->selectedBorderColor;
    // A width of 0 makes drawOverSubviews skip the outline.
    borderWidth_ = selected ? 1.0f : 0.0f;
    setNeedsDisplay();
}

void NavigatorClip::itemPropertyChanged(const juce::Identifier& property)
{
    if (property == Ids::isSelected)
        updateBackground();
    else if (property == Ids::playStartSample || property == Ids::playEndSample)
        if (auto* row = dynamic_cast<NavigatorTrack*>(superview().get()))
            row->updateClipsPositions();
}

void NavigatorClip::drawOverSubviews(Canvas& canvas)
{
    if (borderWidth_ <= 0)
        return;
    const auto& b = bounds();
    Path outline;
    // A stroke is centred on its path, so the inset of half its width keeps it inside the clipped
    // bounds: a 40-point block with a 1-point border gets a path 39 wide, starting at 0.5.
    outline.addRect({b.origin.x + borderWidth_ / 2, b.origin.y + borderWidth_ / 2, b.width() - borderWidth_,
                     b.height() - borderWidth_});
    canvas.strokePath(outline, borderColor_, borderWidth_);
}
