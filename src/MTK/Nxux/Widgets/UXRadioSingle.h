#pragma once
// Radio buttons: members of one family light one at a time. A touch on a dark member lights
// it (the others go dark) and sends value-changed; touch-up-inside follows when it is lit.
// The timer variant selects only on a tap shorter than its hold time; a longer press runs
// the hold action alone.

#include "MTK/Nxux/Widgets/UXButton.h"

#include <vector>

class UXRadioSingle : public UXButton {
public:
    using Family = std::vector<std::weak_ptr<UXRadioSingle>>;

    std::string className() const override { return "UXRadioSingle"; }
    static void setFamily(const std::vector<std::shared_ptr<UXRadioSingle>>& members);

    void setValue(float value) override;
    // Lights every member with the tag; with none, every member goes dark. Sends nothing.
    void setOnFamilyTag(int tag);
    // The tag of the first lit member, or -1.
    int getFamilyTagOn() const;
    void applyFamily();

    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;

protected:
    std::shared_ptr<const Family> family_;
};

class UXRadioSingleTimer : public UXRadioSingle {
public:
    std::string className() const override { return "UXRadioSingleTimer"; }
    void touchesBegan(const Platform::UI::Touches& touches) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
};
