/*
 * Walks a view tree depth first and paints it with the presented geometry and alpha, so a running
 * animation shows its in-between state. render draws one view and recurses into its subviews; the
 * other methods settle pending layout, prepare the canvas and then call it. render does no layout
 * of its own, so whoever calls it directly must have seen to that.
 */
#include "Platform/UI/Views/Renderer.h"

#include "Platform/UI/Drawing/ImageContext.h"
#include "Platform/UI/Views/Window.h"

namespace Platform::UI {

void Renderer::render(View& view, Canvas& canvas)
{
    if (view.isHidden() || view.presentedAlpha() <= 0.0f)
        return;
    const Rect bounds = view.presentedBounds();
    canvas.save();
    canvas.multiplyAlpha(view.presentedAlpha());
    if (view.clipsToBounds())
        canvas.clipToRect(bounds);
    if (const auto mask = view.contentClipPath())
        canvas.clipToPath(*mask);
    // With nothing left of the clip the whole subtree is skipped, but the restore below still has
    // to run to balance the save.
    if (!canvas.clipIsEmpty()) {
        if (const auto background = view.backgroundColor(); background && background->a > 0)
            canvas.fillRect(bounds, *background);
        view.draw(canvas);
        for (const auto& child : view.subviews()) {
            canvas.save();
            canvas.concat(child->presentedToSuperview());
            render(*child, canvas);
            canvas.restore();
        }
        view.drawOverSubviews(canvas);
    }
    canvas.restore();
}

void Renderer::renderWindow(Window& window, Canvas& canvas, const Rect& region)
{
    window.layoutIfPending();
    canvas.save();
    canvas.clipToRect(region);
    render(window, canvas);
    canvas.restore();
}

Image Renderer::snapshot(View& view, float scale)
{
    if (Window* w = dynamic_cast<Window*>(&view))
        w->layoutIfPending();
    else
        view.layoutIfNeeded();
    ImageContext context(view.bounds().size, scale);
    // Brings the bounds' origin to the image's corner: with bounds starting at (0, 100), the
    // content at y 100 lands on the top row.
    context.canvas().translate(-view.bounds().origin.x, -view.bounds().origin.y);
    render(view, context.canvas());
    return context.makeImage();
}

Image Renderer::snapshotUpright(Window& window, float scale)
{
    window.layoutIfPending();
    ImageContext context(window.uprightSize(), scale);
    context.canvas().concat(window.uprightTransform());
    render(window, context.canvas());
    return context.makeImage();
}

} // namespace Platform::UI
