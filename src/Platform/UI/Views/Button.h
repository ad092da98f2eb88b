#pragma once
// A control drawn from images and a title per state: the background image fills the
// bounds (a nine-slice stretches), the image sits where the content alignment puts it, the
// title is centred over both. A state without its own image or title uses the normal one.

#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/Control.h"

#include <map>
#include <optional>
#include <string>

namespace Platform::UI {

class Button : public Control {
public:
    static std::shared_ptr<Button> make(const Rect& frame = {})
    {
        auto b = std::make_shared<Button>();
        b->setFrame(frame);
        return b;
    }

    std::string className() const override { return "Button"; }

    void setImage(const Image& image, unsigned state = kStateNormal);
    void setBackgroundImage(const Image& image, unsigned state = kStateNormal);
    void setTitle(const std::string& title, unsigned state = kStateNormal);
    void setTitleColor(Color color, unsigned state = kStateNormal);
    void setTitleFont(const Font& font);
    Image imageForState(unsigned state) const;
    Image backgroundImageForState(unsigned state) const;
    std::string titleForState(unsigned state) const;
    // White when no colour was given.
    Color titleColorForState(unsigned state) const;
    Image currentImage() const { return imageForState(displayState()); }
    Image currentBackgroundImage() const { return backgroundImageForState(displayState()); }

    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void draw(Canvas& canvas) override;

private:
    // The state whose looks show: highlighted wins over selected while a touch is down.
    unsigned displayState() const;
    template <typename T>
    static T forState(const std::map<unsigned, T>& table, unsigned state);

    std::map<unsigned, Image> images_, backgrounds_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::optional<Font> titleFont_;
};

} // namespace Platform::UI
