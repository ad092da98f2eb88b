#pragma once
// Geometry helpers every screen uses on its views.

#include "Platform/UI/Geometry/EdgeInsets.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace UXViewExtension {

// The frame's origin set or moved, its size kept; the frame's height grown.
void setPositionXAndY(Platform::UI::View& view, float x, float y);
void setFrameOrigin(Platform::UI::View& view, Platform::UI::Point origin);
void moveRelativeXAndY(Platform::UI::View& view, float dx, float dy);
void increaseHeight(Platform::UI::View& view, int points);
void setVisible(Platform::UI::View& view, bool visible);
// Last first, until none is left.
void removeSubviews(Platform::UI::View& view);
// Flexible margins, width and height.
void setAutoresizingMaskAllEdges(Platform::UI::View& view);

// Direct subviews of exactly the class, or of the class or a subclass, in order.
template <typename T>
std::vector<std::shared_ptr<T>> getSubviewsThatAreMembersOfClass(const Platform::UI::View& view)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : view.subviews())
        if (child && typeid(*child) == typeid(T))
            found.push_back(std::static_pointer_cast<T>(child));
    return found;
}
template <typename T>
std::vector<std::shared_ptr<T>> getSubviewsThatAreKindOfClass(const Platform::UI::View& view)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : view.subviews())
        if (auto typed = std::dynamic_pointer_cast<T>(child))
            found.push_back(std::move(typed));
    return found;
}
// Null when there is none.
template <typename T>
std::shared_ptr<T> getFirstSubviewThatIsMemberOfClass(const Platform::UI::View& view)
{
    for (const auto& child : view.subviews())
        if (child && typeid(*child) == typeid(T))
            return std::static_pointer_cast<T>(child);
    return nullptr;
}
template <typename T>
std::shared_ptr<T> getFirstSubviewThatIsKindOfClass(const Platform::UI::View& view)
{
    for (const auto& child : view.subviews())
        if (auto typed = std::dynamic_pointer_cast<T>(child))
            return typed;
    return nullptr;
}

// Bounds set while the view's top-left corner stays put: the centre moves by half the
// change of size.
void setTopLeftBounds(Platform::UI::View& view, const Platform::UI::Rect& bounds);
void setTopLeftBoundsSize(Platform::UI::View& view, Platform::UI::Size size);
// Bounds from the origin and the centre at the rectangle's centre: the frame becomes it.
void setAbsoluteBounds(Platform::UI::View& view, const Platform::UI::Rect& rect);
void setAbsoluteTopLeftPosition(Platform::UI::View& view, Platform::UI::Point origin);

// The bounds cut to one side by the fraction: 0 top, 1 bottom, 2 left, 3 right; any other
// side gives the bounds unchanged.
Platform::UI::Rect rectWithScalarFromQuadrant(const Platform::UI::View& view, float fraction, int side, int offset);
Platform::UI::Rect rectWithScalarFromQuadrant(const Platform::UI::View& view, float fraction, int side,
                                              const Platform::UI::EdgeInsets& insets);

// The size scaled down, in proportion, to fit the rectangle's width and then its height.
Platform::UI::Size adaptSizeForRect(Platform::UI::Size size, const Platform::UI::Rect& rect);

// An opaque colour from components of 0 to 255.
Platform::UI::Color colorWithIntegerRGB(int red, int green, int blue);

} // namespace UXViewExtension
