#pragma once
// The small panel that names a new project or renames the open one. A name is refused with
// a message when it holds a separator, a quote or "..", or names a project that exists; an
// empty name is refused without one. Main thread.

#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

class RecorderViewController;
namespace Platform::UI {
class ClassRegistry;
}

class RecorderEditName : public Platform::UI::ViewController, public Platform::UI::TextFieldDelegate {
public:
    static constexpr const char* kPlaceholder = "Project Name";
    static constexpr const char* kSpecialCharacter =
        "Cannot create a Project with a name containing a special character. Please choose another name.";
    static constexpr const char* kCreateTaken = "Cannot create document. Name is already in use or incorrect.";
    static constexpr const char* kRenameTaken = "Cannot rename document. Name is already in use or incorrect.";
    static constexpr const char* kCreateFailed = "Error creating document.";

    // `newDocument`: true creates a project, false renames the open one; `tablet` picks the
    // layout that dims the whole screen around the plate.
    RecorderEditName(std::weak_ptr<RecorderViewController> recorder, bool newDocument, bool tablet = false);
    std::string className() const override { return "RecorderEditName"; }
    // The layout's field and buttons; made by a layout alone (the panel tour) it has no
    // recorder and refuses every name.
    static void registerClass(Platform::UI::ClassRegistry& registry);
    void loadView() override;
    void viewDidLoad() override;

    // Checks the name (and in new mode creates the project); false when refused.
    bool canSave(const std::string& text);
    void onSave();
    void onCancel();
    bool textFieldShouldReturn(Platform::UI::TextField& field) override;
    void textFieldDidEndEditing(Platform::UI::TextField& field) override;

    std::shared_ptr<Platform::UI::TextField> documentName;
    std::shared_ptr<Platform::UI::Button> saveButton, cancelButton;

private:
    std::weak_ptr<RecorderViewController> recorder_;
    bool modeIsNewDocument_, tablet_;
    bool cancelled_ = false;
};
