/*
 * Lets the user name a new project or rename the current one. Save and the Return key both go
 * through canSave, which checks the name and, for a new project, already creates it. Ending the
 * edit then leads to textFieldDidEndEditing, which carries out a rename and takes the view down.
 * Cancel takes the same way out, with a flag that stops the rename.
 */
#include "Application/Sources/Recorder/RecorderEditName.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Recorder/RecorderProjectNames.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <utility>

namespace {

void refuse(const char* message) { IAppServices::shared().alerts().showWithMessage(message); }

} // namespace

RecorderEditName::RecorderEditName(std::weak_ptr<RecorderViewController> recorder, bool newDocument, bool tablet)
    : recorder_(std::move(recorder)), modeIsNewDocument_(newDocument), tablet_(tablet)
{
}

void RecorderEditName::registerClass(Platform::UI::ClassRegistry& registry)
{
    const std::string name = "RecorderEditName";
    // The constructor needs arguments, so a factory supplies them. An editor made this way has no
    // recorder, and canSave returns false without one.
    registry.addClass(name, "ViewController",
                      [] { return std::make_shared<RecorderEditName>(std::weak_ptr<RecorderViewController>{}, true); });
    registry.addOutlet(name, "documentName", &RecorderEditName::documentName);
    registry.addOutlet(name, "saveButton", &RecorderEditName::saveButton);
    registry.addOutlet(name, "cancelButton", &RecorderEditName::cancelButton);
    for (const auto& [selector, command] :
         {std::pair{"onSave", &RecorderEditName::onSave}, std::pair{"onCancel", &RecorderEditName::onCancel}})
        registry.addAction(name, selector,
                           [command = command](Platform::UI::Responder& target, Platform::UI::Control*) {
                               if (auto* editor = dynamic_cast<RecorderEditName*>(&target))
                                   (editor->*command)();
                           });
}

void RecorderEditName::loadView()
{
    // Passing this editor as the owner lets the load fill its outlets, so the tests for a missing
    // field or button must come after it.
    const auto root =
        Platform::UI::LayoutLoader::shared().load(tablet_ ? "iPad_RecorderEditName" : "RecorderEditName", *this).root;
    // A layout without its field or button still names the project.
    if (!documentName) {
        documentName = Platform::UI::TextField::make({10, 20, 300, 31});
        root->addSubview(documentName);
    }
    if (!saveButton) {
        saveButton = Platform::UI::Button::make({220, 70, 90, 37});
        root->addSubview(saveButton);
    }
    setView(root);
}

void RecorderEditName::viewDidLoad()
{
    // Makes Return and the end of editing arrive at the two textField methods below.
    // shared_from_this needs an editor already owned by a shared pointer, so this cannot move into
    // the constructor.
    documentName->setDelegate(std::static_pointer_cast<RecorderEditName>(shared_from_this()));
    const auto recorder = recorder_.lock();
    const auto* studio = IRecorderEngine::shared().recorderMultiTrax();
    if (modeIsNewDocument_)
        documentName->setText(recorder ? recorder->newDocumentName() : "");
    else
        documentName->setText(studio ? studio->GetDocumentName() : "");
    saveButton->setTitle(modeIsNewDocument_ ? "Create" : "Rename");
    documentName->setPlaceholder(kPlaceholder);
}

// More than a check: in new-document mode a true result means the project now exists, so call it
// once per save. An empty name or a lost recorder is refused without a message, the other refusals
// show one.
bool RecorderEditName::canSave(const std::string& text)
{
    const auto recorder = recorder_.lock();
    if (!recorder || text.empty())
        return false;
    if (RecorderProjectNames::hasSpecialCharacter(text)) {
        refuse(kSpecialCharacter);
        return false;
    }
    if (!recorder->isDocumentNameAvailable(text)) {
        refuse(modeIsNewDocument_ ? kCreateTaken : kRenameTaken);
        return false;
    }
    if (!modeIsNewDocument_)
        return true;
    if (!recorder->createNewDocument(text)) {
        refuse(kCreateFailed);
        return false;
    }
    // Reached only after the new project was created, so a failed creation leaves the model as it
    // was.
    recorder->applyDefaultsToModel();
    return true;
}

// Giving up the keyboard brings the delegate call that finishes the save. The direct call covers a
// field that was not being edited or would not let go, so the ending is not skipped.
void RecorderEditName::onSave()
{
    if (!canSave(documentName->text()))
        return;
    // A field that never took the keyboard ends its editing here.
    if (!documentName->isEditing() || !documentName->resignFirstResponder())
        textFieldDidEndEditing(*documentName);
}

bool RecorderEditName::textFieldShouldReturn(Platform::UI::TextField& field)
{
    // A refused name keeps the keyboard and the view up, so the text can be corrected.
    if (!canSave(field.text()))
        return false;
    field.resignFirstResponder();
    return true;
}

// Editing can also end without Save or Return, so the name is checked again here, this time
// without messages. In new-document mode there is nothing left to do but remove the view.
void RecorderEditName::textFieldDidEndEditing(Platform::UI::TextField& field)
{
    const auto recorder = recorder_.lock();
    // Only a name checked here is renamed to: the check refuses what could leave the folder.
    if (!modeIsNewDocument_ && !cancelled_ && recorder && !RecorderProjectNames::hasSpecialCharacter(field.text()) &&
        !field.text().empty() && recorder->isDocumentNameAvailable(field.text()))
        recorder->renameCurrentDocument(field.text());
    view()->removeFromSuperview();
}

void RecorderEditName::onCancel()
{
    // Giving up the keyboard ends the editing; a cancelled rename renames nothing.
    cancelled_ = true;
    // The flag has to be set before this, because resigning can call textFieldDidEndEditing, which
    // reads it.
    if (documentName->isEditing())
        documentName->resignFirstResponder();
    // Needed when the field was not being edited, since no end-of-editing call removes the view
    // then.
    view()->removeFromSuperview();
}
