#include "Application/Sources/Recorder/RecorderEditName.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Recorder/RecorderProjectNames.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/Nxux/UXDeferredAlert.h"

namespace {

constexpr Platform::UI::Rect kFrame{0, 0, 320, 120}, kFieldFrame{10, 20, 300, 31}, kSaveFrame{220, 70, 90, 37};

void refuse(const char* message) { IAppServices::shared().alerts().showWithMessage(message); }

} // namespace

RecorderEditName::RecorderEditName(std::weak_ptr<RecorderViewController> recorder, bool newDocument)
    : recorder_(std::move(recorder)), modeIsNewDocument_(newDocument)
{
}

void RecorderEditName::loadView()
{
    auto root = Platform::UI::View::make(kFrame);
    documentName = Platform::UI::TextField::make(kFieldFrame);
    saveButton = Platform::UI::Button::make(kSaveFrame);
    root->addSubview(documentName);
    root->addSubview(saveButton);
    setView(root);
}

void RecorderEditName::viewDidLoad()
{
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
    recorder->applyDefaultsToModel();
    return true;
}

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
    if (!canSave(field.text()))
        return false;
    field.resignFirstResponder();
    return true;
}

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
    if (documentName->isEditing())
        documentName->resignFirstResponder();
    view()->removeFromSuperview();
}
