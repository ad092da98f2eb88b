#pragma once
// A view showing an image (its highlighted image while highlighted). It lets touches
// through to what lies beneath unless made interactive.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/View.h"
#include "Platform/RunLoop/Timer.h"

#include <memory>
#include <vector>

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

    // An animation of images shown in turn, each for an equal share of the duration, on the
    // main run loop; `repeatCount` runs of them (0: endless). While it runs it shows instead
    // of the image; when it ends or is stopped the image shows again.
    void setAnimationImages(std::vector<Image> images);
    const std::vector<Image>& animationImages() const { return animationImages_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    double animationDuration() const { return animationDuration_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    // Restarts from the first image; nothing without images or a positive duration.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animationTimer_ && animationTimer_->isRunning(); }
    // The animation image showing, or -1.
    int animationFrame() const { return isAnimating() ? animationFrame_ : -1; }

    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    void draw(Canvas& canvas) override;

private:
    void nextAnimationFrame();

    std::vector<Image> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0, animationFrame_ = 0, animationRuns_ = 0;
    std::unique_ptr<Platform::Timer> animationTimer_;
    Image image_, highlightedImage_;
    bool highlighted_ = false;
    ContentMode mode_ = ContentMode::ScaleToFill;
};

} // namespace Platform::UI
