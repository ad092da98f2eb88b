#pragma once
// The drum screen's information panel: the style, substyle and pattern of what plays, the
// beat glow (its alpha follows the drum level) and the message line, which replaces the
// pattern information while it shows a message. It is the eraser's surface too, and hides
// its information while the snare plays.

#include "Application/Sources/DrumsMachine/Gui/TWDrumsEraserView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsMessageView.h"
#include "Platform/UI/Views/ImageView.h"

class TWDrumsInfoView : public TWDrumsEraserView, public MagicSnareDelegate {
public:
    static constexpr double kFadeInSeconds = 0.1;

    // Laid out for the device: a 4-inch phone or a tablet takes the tall glow.
    static std::shared_ptr<TWDrumsInfoView> make(const Platform::UI::Rect& frame, bool fourInchOrPad);
    std::string className() const override { return "TWDrumsInfoView"; }

    // With a file, its style, substyle and name; without, the texts stay (bar and beat are
    // not shown).
    void updateInfo(const DrumMachineFile::Ptr& file, int bar, int beat);
    void displayMessage(const std::string& text);
    void showInfo();
    void hideInfo();

    void onMagicSnareAnimationStarts(MagicSnare& snare) override;
    void onMagicSnareAnimationStops(MagicSnare& snare) override;

    const std::shared_ptr<Platform::UI::ImageView>& beatHilite() const { return beatHilite_; }
    const std::shared_ptr<Platform::UI::Label>& styleLabel() const { return styleLabel_; }
    const std::shared_ptr<Platform::UI::Label>& subStyleLabel() const { return subStyleLabel_; }
    const std::shared_ptr<Platform::UI::Label>& patternLabel() const { return patternLabel_; }
    const std::shared_ptr<TWDrumsMessageView>& messageView() const { return messageView_; }
    int currentBeat() const { return currentBeat_; }
    void setCurrentBeat(int beat) { currentBeat_ = beat; }

private:
    void setInfoHidden(bool hidden);
    void followMessage();

    std::shared_ptr<Platform::UI::ImageView> beatHilite_;
    std::shared_ptr<Platform::UI::Label> styleLabel_, subStyleLabel_, patternLabel_;
    int currentBeat_ = 0;
    std::shared_ptr<TWDrumsMessageView> messageView_;
};
