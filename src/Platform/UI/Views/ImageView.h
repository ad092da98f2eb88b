#pragma once
// A view showing an image (its highlighted image while highlighted). It lets touches
// through to what lies beneath unless made interactive.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/View.h"

namespace Platform::UI {

enum class ContentMode { ScaleToFill, AspectFit, Center, TopLeft };

class ImageView : public View {
public:
    static std::shared_ptr<ImageView> make(const Image& image = {});
    ImageView() { setUserInteractionEnabled(false); }

    std::string className() const override { return "ImageView"; }

    const Image& image() const { return image_; }
    void setImage(const Image& image);
    void setHighlightedImage(const Image& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode mode);

    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void draw(Canvas& canvas) override;

private:
    Image image_, highlightedImage_;
    bool highlighted_ = false;
    ContentMode mode_ = ContentMode::ScaleToFill;
};

} // namespace Platform::UI
