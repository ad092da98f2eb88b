#pragma once
// What the drum machine screen asks of the main screen that shows it: that its tablet
// popover went, whether the studio is on screen (the screen then leaves its own editor to the
// studio's drum lane), and the help tips of one of its pages ("Drums", "DrumsMix"). Each does
// nothing unless overridden. Main thread only.

#include <string>

class IDrumsScreenHost {
public:
    virtual ~IDrumsScreenHost() = default;
    virtual void drumsPopoverClosed() {}
    virtual bool isStudioShown() { return false; }
    virtual void displayTipsIfNecessary(const std::string& /*page*/) {}
};
