#pragma once
// The help tips: while the main screen's help button is selected, numbered balloons lie over
// the screen, one per marker of the screen id's anchor panel, with texts from the strings
// table "Tooltips" under "<id><tag>", or "<id>_UP_<tag>", "<id>_DOWN_<tag>" and
// "<id>_NOPOINTER_<tag>". One screen's balloons show at a time. Main thread only.

#include "Application/Sources/MainScreen/TWTooltipsBlocker.h"
#include "Application/Sources/MainScreen/TWTooltipsPanel.h"
#include "Application/Sources/MainScreen/TooltipsViewController.h"
#include "Platform/UI/Services/StringsTable.h"
#include "Platform/UI/Views/Button.h"

#include <memory>
#include <string>
#include <vector>

class TWTooltips {
public:
    static constexpr const char* kTable = "Tooltips";
    static constexpr float kLimitedWidth = 60;

    // The program's one instance.
    static TWTooltips& shared();

    TWTooltips();

    // The idiom and edition the anchor panels are chosen for; the table the texts come from
    // (the shipped one unless a test gives another).
    void configure(bool tablet, bool standardEdition);
    void setStrings(std::shared_ptr<Platform::UI::StringsTable> strings) { strings_ = std::move(strings); }
    // Not owned: the main screen's.
    void setHelpButton(const std::shared_ptr<Platform::UI::Button>& button) { helpButton_ = button; }

    // Shows the screen's balloons while help is on; else closes them and lifts the blocker.
    void displayTipsIfNecessary(const std::string& screenId);
    void showTipsForId(const std::string& screenId);
    void openTipsInView(const Platform::UI::View::Ptr& anchor, const std::string& screenId);
    void setupTooltip(Platform::UI::CalloutView& tip, Platform::UI::CalloutView::Direction direction,
                      float pointerSize) const;
    void closeTips();

    bool tapAnywhereToDismissAllTips = false;
    bool disableTapToDismiss = true;
    bool hasGradientBackground = false, has3DStyle = false, hasShadow = false;
    Platform::UI::Color backgroundColor = Platform::UI::Color::white(240.0f / 255.0f);
    Platform::UI::Color borderColor = Platform::UI::Color::white(123.0f / 255.0f);
    Platform::UI::Color textColor = Platform::UI::Color::white(0);
    Platform::UI::Font textFontPhone = Platform::UI::Font::system(14), textFontPad = Platform::UI::Font::system(13);
    float pointerSize = 6;
    bool limitTooltipsWidth = false;

    const std::vector<TWTooltipsPanel>& visiblePanels() const { return visiblePanels_; }
    const std::shared_ptr<TWTooltipsBlocker>& blockerView() const { return blockerView_; }
    TooltipsViewController& tooltipsController() { return *tooltipsController_; }

private:
    std::string text(const std::string& key);

    bool tablet_ = true;
    std::weak_ptr<Platform::UI::Button> helpButton_;
    std::vector<TWTooltipsPanel> visiblePanels_;
    std::shared_ptr<TWTooltipsBlocker> blockerView_;
    std::shared_ptr<TooltipsViewController> tooltipsController_;
    std::shared_ptr<Platform::UI::StringsTable> strings_;
};
