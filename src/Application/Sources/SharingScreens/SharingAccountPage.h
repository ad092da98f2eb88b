#pragma once
// The common body of the sharing account pages: a column of text fields tagged 0, 1, ...,
// a cancel button hidden while idle and an activity indicator. Return moves to the next
// field and in the last one gives up the keyboard and starts the check. On a tablet the
// page turns only to landscape, on a phone only to portrait.

#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>
#include <vector>

class SharingAccountPage : public Platform::UI::ViewController, public Platform::UI::TextFieldDelegate {
public:
    struct Field {
        std::string placeholder;
        bool secure = false;
    };

    SharingAccountPage(const std::string& title, std::vector<Field> fields, bool tablet);

    void loadView() override;
    unsigned supportedInterfaceOrientations() const override;
    bool textFieldShouldReturn(Platform::UI::TextField& field) override;

    // Pops the page from its navigation controller, or dismisses it when presented.
    void dismiss();
    // The buttons' actions.
    void onCancelButton(Platform::UI::Control* = nullptr) { onCancel(); }
    void onDoneButton(Platform::UI::Control* = nullptr) { dismiss(); }
    // The page's indicator and cancel button follow the check.
    void showBusy(bool busy);

    std::vector<std::shared_ptr<Platform::UI::TextField>> fields;
    std::shared_ptr<Platform::UI::Button> mpCancelButton, doneButton;
    std::shared_ptr<Platform::UI::ActivityIndicator> mpActivity;

protected:
    // Once per page class: its name in the class registry, with the buttons' actions.
    static void registerPageClass(const std::string& className);
    virtual void validate() = 0;
    virtual void onCancel() = 0;
    // The stored values, one per field, when the page loads.
    virtual std::vector<std::string> storedValues() const = 0;

private:
    std::vector<Field> layout_;
    bool tablet_;
};
