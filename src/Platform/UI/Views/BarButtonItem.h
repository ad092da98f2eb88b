#pragma once
// A button of a navigation bar or toolbar: a title or an image, and an action by selector
// on a target held weakly. The bar makes the button it shows from it. On a toolbar an item
// may instead show a view of its own, or be a flexible space that shares out the width the
// others leave.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/Responder.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>

namespace Platform::UI {

enum class BarButtonStyle { Plain, Bordered, Done };

class BarButtonItem {
public:
    static std::shared_ptr<BarButtonItem> make(const std::string& title,
                                               BarButtonStyle style = BarButtonStyle::Bordered,
                                               const std::shared_ptr<Responder>& target = nullptr,
                                               const std::string& selector = {});

    static std::shared_ptr<BarButtonItem> withCustomView(View::Ptr view);
    static std::shared_ptr<BarButtonItem> flexibleSpace();

    const View::Ptr& customView() const { return customView_; }
    bool isFlexibleSpace() const { return flexible_; }
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const Image& image() const { return image_; }
    void setImage(const Image& image) { image_ = image; }
    BarButtonStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // False, with the reason, when the target's class has no such action.
    bool setAction(const std::shared_ptr<Responder>& target, const std::string& selector, std::string* error = nullptr);
    // What a tap on its button does; nothing while disabled.
    void perform();

private:
    std::string title_;
    Image image_;
    BarButtonStyle style_ = BarButtonStyle::Bordered;
    bool enabled_ = true;
    std::weak_ptr<Responder> target_;
    View::Ptr customView_;
    bool flexible_ = false;
    std::string selector_;
};

} // namespace Platform::UI
