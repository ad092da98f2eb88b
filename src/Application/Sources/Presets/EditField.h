#pragma once
// The modal name entry: a title, a text field with the keyboard and a save button, over
// the main screen. The done action gets the typed text and says whether to close (false
// keeps the entry open: the list has shown why); cancel closes it. The entry keeps itself
// alive until the keyboard has gone after it closed. Main thread only.

#include "MTK/Nxux/Widgets/UXKeyboard.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Text/TextFieldDelegate.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class EditField : public Platform::UI::ViewController, public Platform::UI::TextFieldDelegate {
public:
    using Done = std::function<std::optional<bool>(const std::string& text)>;
    using Cancel = std::function<void()>;

    struct Presentation {
        Platform::UI::View::Ptr parent;
        std::optional<std::string> defaultText;
        std::string placeholder, title;
        Cancel cancel; // may be empty
        Done done;
        Platform::NotificationCenter* notices = nullptr; // the window's keyboard notices
        bool pad = false;
        bool fourInch = false;
    };

    explicit EditField(bool pad = false) : ViewController(pad ? "iPad_EditField" : "EditField") {}
    std::string className() const override { return "EditField"; }

    static std::shared_ptr<EditField> presentInView(Presentation presentation);
    // The entries open now (at most one in practice), for the lists and tests.
    static std::shared_ptr<EditField> current();

    void onSave(Platform::UI::Control* sender = nullptr);
    void cancelEdit(Platform::UI::Control* sender = nullptr);
    bool textFieldShouldReturn(Platform::UI::TextField& field) override;

    std::shared_ptr<Platform::UI::Label> titleField;
    std::shared_ptr<Platform::UI::TextField> editText;
    std::shared_ptr<Platform::UI::Button> saveButton, cancelButton;
    // What the title, field and buttons stand on; centred in the entry's frame.
    std::shared_ptr<Platform::UI::View> plate() const { return plate_; }

    static void registerClass(Platform::UI::ClassRegistry& registry);

private:
    void accept(bool closeWithoutResult);
    void close();
    void keyboardDidHide();

    // Moves the plate and what stands on it to the middle of the entry's width, and no
    // lower than leaves it whole.
    void centrePlate();

    std::shared_ptr<Platform::UI::View> plate_;
    Done done_;
    Cancel cancel_;
    std::unique_ptr<UXKeyboard> keyboard_;
    Platform::NotificationObserver hideObserver_;
    std::shared_ptr<EditField> keepAlive_;
    bool closing_ = false;
};
