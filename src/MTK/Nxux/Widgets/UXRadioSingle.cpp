/*
 * Keeps a family consistent by having its members set each other's values. setFamily gives all of
 * them one shared list of weak pointers, so the list keeps no button alive. setValue stores the
 * value, darkens the others through applyFamily, then updates the highlight.
 */
#include "MTK/Nxux/Widgets/UXRadioSingle.h"

using namespace Platform::UI;

void UXRadioSingle::setFamily(const std::vector<std::shared_ptr<UXRadioSingle>>& members)
{
    auto family = std::make_shared<Family>(members.begin(), members.end());
    for (const auto& member : members)
        member->family_ = family;
}

void UXRadioSingle::setValue(float value)
{
    storeValue(value);
    applyFamily();
    setHighlighted(static_cast<int>(value) != 0);
}

void UXRadioSingle::setOnFamilyTag(int tag)
{
    if (!family_)
        return;
    bool any = false;
    for (const auto& weak : *family_)
        if (auto member = weak.lock(); member && member->tag() == tag) {
            member->setValue(1);
            any = true;
        }
    // A match has already darkened the rest through setValue(1), so this loop is left for a tag
    // that no member has.
    if (!any)
        for (const auto& weak : *family_)
            if (auto member = weak.lock())
                member->setValue(0);
}

int UXRadioSingle::getFamilyTagOn() const
{
    if (family_)
        for (const auto& weak : *family_)
            if (auto member = weak.lock(); member && member->value() == 1)
                return member->tag();
    return -1;
}

// Setting another member to 0 enters this method again on that member, where the test for 1 ends
// the recursion.
void UXRadioSingle::applyFamily()
{
    if (value() != 1 || !family_)
        return;
    for (const auto& weak : *family_)
        if (auto member = weak.lock(); member && member.get() != this)
            member->setValue(0);
}

void UXRadioSingle::touchesBegan(const Touches&)
{
    if (value() == 0) {
        setValue(1);
        sendActionsForControlEvents(kValueChanged);
    }
}

void UXRadioSingle::touchesEnded(const Touches&)
{
    if (value() == 1)
        sendActionsForControlEvents(kTouchUpInside);
}

void UXRadioSingleTimer::touchesBegan(const Touches&)
{
    startTimer();
    // Stored without setValue, so the family and the highlight stay as they were until
    // touchesEnded accepts the tap.
    if (value() == 0)
        storeValue(1);
}

void UXRadioSingleTimer::touchesEnded(const Touches&)
{
    if (!holdTimerPending())
        return;
    stopTimer();
    if (value() == 1) {
        setHighlighted(true);
        applyFamily();
        sendActionsForControlEvents(kTouchUpInside);
    }
}
