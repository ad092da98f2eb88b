/*
 * Shows a square box with a spinner, and text if given, in the centre of a view. One shared
 * pointer holds the current box: showing replaces it and hiding empties it, so hiding needs no
 * view. The interaction forms also switch the view's input off and on; the view is not remembered,
 * so pass the same one to both.
 */
#include "MTK/Nxux/Widgets/UXActivityIndicator.h"

#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <utility>

using Platform::UI::Rect;

void UXActivityBox::draw(Platform::UI::Canvas& canvas)
{
    Platform::UI::Path rounded;
    rounded.addRoundedRect(bounds(), bounds().width() / 5);
    canvas.fillPath(rounded, Platform::UI::Color::white(0, 0.7f));
}

namespace UXActivityIndicator {

namespace {

std::shared_ptr<UXActivityBox>& box()
{
    // Returned by reference so that showing and hiding can replace the pointer itself. Nothing
    // locks it, so calls must not overlap across threads.
    static std::shared_ptr<UXActivityBox> shown;
    return shown;
}

bool onTablet(const Platform::UI::View& view)
{
    // Away from a window the program's own idiom, the tablet's, holds.
    const auto* window = view.window();
    return !window || window->profile().isPad();
}

} // namespace

std::shared_ptr<UXActivityBox> shownBox() { return box(); }

void showActivityIndicatorWithText(Platform::UI::View& view, const std::optional<std::string>& text)
{
    // Takes down an earlier box, even one in another view, before its pointer is overwritten
    // below.
    hideActivityIndicator();
    const bool withText = text && !text->empty();
    const auto font = Platform::UI::Font::system(UXActivityBox::kTextFontSize);
    float side = onTablet(view) ? UXActivityBox::kPadSide : UXActivityBox::kPhoneSide;
    // The box stays square, so a wide text makes it taller too.
    if (withText)
        side = std::max(side, font.widthOf(*text) + UXActivityBox::kTextMargin);

    auto shown = std::make_shared<UXActivityBox>();
    shown->setBounds({0, 0, side, side});
    shown->setCenter({view.bounds().midX(), view.bounds().midY()});
    // With all four margins flexible, the box keeps its size and stays centred when the view is
    // resized.
    shown->setAutoresizingMask(Platform::UI::kFlexibleLeftMargin | Platform::UI::kFlexibleRightMargin |
                               Platform::UI::kFlexibleTopMargin | Platform::UI::kFlexibleBottomMargin);
    shown->spinner = Platform::UI::ActivityIndicator::make(true, Platform::UI::Color::white(1));
    const float spinnerHeight = shown->spinner->bounds().height();
    if (!withText) {
        shown->spinner->setCenter({side / 2, side / 2});
        shown->addSubview(shown->spinner);
    } else {
        // The 34 is the gap of 10 above the label plus its height of 24. A spinner 20 high gives
        // 54, which in a box of side 100 starts at 23.
        const float height = spinnerHeight + 34;
        auto container = Platform::UI::View::make({0, (side - height) / 2, side, height});
        container->setUserInteractionEnabled(false);
        shown->spinner->setCenter({side / 2, spinnerHeight / 2});
        container->addSubview(shown->spinner);
        shown->label = Platform::UI::Label::make({0, spinnerHeight + 10, side, 24}, *text);
        shown->label->setFont(font);
        shown->label->setTextColor(Platform::UI::Color::white(1));
        shown->label->setBackgroundColor(Platform::UI::Color::clear());
        shown->label->setTextAlignment(Platform::UI::TextAlignment::Center);
        container->addSubview(shown->label);
        shown->addSubview(container);
    }
    shown->spinner->startAnimating();
    view.addSubview(shown);
    box() = std::move(shown);
}

void hideActivityIndicator()
{
    // The exchange empties the shared pointer first, so hiding again, or with nothing shown, does
    // nothing.
    if (const auto shown = std::exchange(box(), nullptr)) {
        shown->spinner->stopAnimating();
        shown->removeFromSuperview();
    }
}

void showActivityIndicatorAndDisableUserInteractionWithText(Platform::UI::View& view,
                                                            const std::optional<std::string>& text)
{
    view.setUserInteractionEnabled(false);
    showActivityIndicatorWithText(view, text);
}

void hideActivityIndicatorAndEnableUserInteraction(Platform::UI::View& view)
{
    // Input comes back on even when no box was showing.
    hideActivityIndicator();
    view.setUserInteractionEnabled(true);
}

} // namespace UXActivityIndicator
