/*
 * Draws a filled circle with a white rim and centres a number in it, shrinking the font when the
 * digits are too wide. The label is created in make, so a badge must come from there before
 * setNumNews is called.
 */
#include "MTK/GlobalMenu/GlobalMenuNewsCircle.h"

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"

#include <algorithm>
#include <string>

using namespace Platform::UI;

namespace {

// The number may shrink to a tenth of its size to fit inside the ring.
constexpr float kSmallestScale = 0.1f;

} // namespace

std::shared_ptr<GlobalMenuNewsCircle> GlobalMenuNewsCircle::make(const Rect& frame)
{
    auto circle = std::make_shared<GlobalMenuNewsCircle>();
    circle->setFrame(frame);
    circle->setBackgroundColor(Color::clear());
    // Needs the frame set above, because the label is sized from the bounds.
    circle->makeLabel();
    return circle;
}

void GlobalMenuNewsCircle::makeLabel()
{
    const Size size = bounds().size;
    label_ = Label::make(Rect(2, 0, size.width - 4, size.height));
    label_->setBackgroundColor(Color::clear());
    label_->setTextColor(Color::white(1));
    label_->setTextAlignment(TextAlignment::Center);
    label_->setFont(Font::system(std::max(1.0f, size.height - 10)));
    addSubview(label_);
}

// In a 30 by 30 badge the full font size is 20 and the room 26; text 52 wide gives scale 0.5 and
// font size 10.
void GlobalMenuNewsCircle::setNumNews(int count)
{
    numNews_ = count;
    const Size size = bounds().size;
    const std::string text = std::to_string(count);
    const float fullSize = std::max(1.0f, size.height - 10);
    const float room = std::max(0.0f, size.width - 4);
    const float fullWidth = Font::system(fullSize).widthOf(text);
    const float scale = fullWidth > room && fullWidth > 0 ? std::max(kSmallestScale, room / fullWidth) : 1.0f;
    label_->setFont(Font::system(fullSize * scale));
    label_->setText(text);
    // Fitting changes the label's size, so it is centred again afterwards.
    label_->sizeToFit();
    label_->setCenter({size.width / 2, size.height / 2});
    setHidden(count == 0);
}

void GlobalMenuNewsCircle::draw(Canvas& canvas)
{
    // The inset leaves room for the outer half of the stroke.
    const Rect ring = bounds().insetBy(kInset, kInset);
    Path path;
    path.addEllipse(ring);
    canvas.fillPath(path, kFill);
    canvas.strokePath(path, Color::white(1), 1);
}
