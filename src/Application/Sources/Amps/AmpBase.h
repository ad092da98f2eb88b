#pragma once
// The base of every amp's front panel: a gear panel that knows its row of the amp panel
// catalogue by its class name, with the marker that follows the knob strip's scroll, the
// amp body's picture and the product logo shown on 4-inch phones. It binds the tablet's own
// dial films by tag where its row lists them, moves its brand logo on a 4-inch phone and
// steps its first knob where its row says so. A step whose outlet the layout lacks is
// skipped, with one log line.

#include "Application/Sources/Amps/AmpPanelTable.h"
#include "Application/Sources/Units/StompAmpModule.h"
#include "Platform/UI/Containers/ScrollViewDelegate.h"

namespace Platform::UI {
class ClassRegistry;
}

class AmpBase : public StompAmpModule, public Platform::UI::ScrollViewDelegate {
public:
    AmpBase();
    std::string className() const override { return "AmpBase"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // The catalogue's row of this class; null for a class it does not list.
    const AmpPanels::Row* row() const;

    std::string moduleNibName() const override;
    std::string knobsFilmImageName() const override;
    std::string knobsFilmSampleName() const override;
    bool ampWantsCabIcon() const override;
    bool ampWantsMicIcon() const override;
    void reflectStompAmpBypass(bool) override {}
    void releaseOutlets() override;
    void viewDidLoad() override;

    // 0 is the left end of the thumb's track, 1 the right end.
    void adjustThumbPosition(float fraction);
    // Whether the panel carries its knobs on a strip wider than it shows; only then does the
    // thumb show.
    bool knobStripScrolls();
    void scrollViewDidScroll(Platform::UI::ScrollView& scrollView) override;

    const std::shared_ptr<Platform::UI::ImageView>& knobsThumb() const { return knobsThumb_; }
    const std::shared_ptr<Platform::UI::ImageView>& ampBody() const { return ampBody_; }
    const std::shared_ptr<Platform::UI::ImageView>& tonewellLogo() const { return tonewellLogo_; }
    const std::shared_ptr<Platform::UI::ImageView>& brandLogo() const { return brandLogo_; }

protected:
    bool isPad() const;
    bool is4InchDisplay() const;

private:
    void bindTabletDials();

    std::shared_ptr<Platform::UI::ImageView> knobsThumb_, ampBody_, tonewellLogo_, brandLogo_;
};
