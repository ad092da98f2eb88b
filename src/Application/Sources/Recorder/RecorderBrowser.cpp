/*
 * Keeps files_, the helper's selected row and the studio's open document in step. A command takes
 * its project from the selected row, opens it in the studio and then calls reloadDocument on the
 * recorder; the transport is stopped before the document changes. Opens that follow a tap wait in
 * delayed_, and questions go through confirmThen, which calls back a private step. The studio and
 * the recorder are looked up at each use, so a command can find either absent and give up.
 */
#include "Application/Sources/Recorder/RecorderBrowser.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Recorder/RecorderBrowserItem.h"
#include "Application/Sources/Recorder/RecorderProjectNames.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>

namespace {

IRecorderMultiTrax* studio() { return IRecorderEngine::shared().recorderMultiTrax(); }
UXDeferredAlert& alerts() { return IAppServices::shared().alerts(); }

} // namespace

RecorderBrowser::RecorderBrowser(std::weak_ptr<RecorderViewController> recorder, bool tablet)
    : recorder_(std::move(recorder)), tablet_(tablet)
{
    helper_->setCommonViewControllerName(RecorderBrowserItem::kClassName);
    // Passes the raw pointer because self() would throw here: no shared_ptr owns the browser until
    // its constructor has returned.
    helper_->setDelegate(this);
}

std::shared_ptr<RecorderBrowser> RecorderBrowser::self()
{
    return std::static_pointer_cast<RecorderBrowser>(shared_from_this());
}

void RecorderBrowser::registerClass(Platform::UI::ClassRegistry& registry)
{
    const std::string name = "RecorderBrowser";
    // Made by a layout alone (the panel tour), it has no recorder: its commands do nothing.
    registry.addClass(name, "ViewController",
                      [] { return std::make_shared<RecorderBrowser>(std::weak_ptr<RecorderViewController>{}, false); });
    registry.addOutlet(name, "listArea", &RecorderBrowser::listArea);
    registry.addOutlet(name, "playButton", &RecorderBrowser::playButton);
    registry.addOutlet(name, "deleteButton", &RecorderBrowser::deleteButton);
    registry.addOutlet(name, "duplicateButton", &RecorderBrowser::duplicateButton);
    registry.addOutlet(name, "exportButton", &RecorderBrowser::exportButton);
    registry.addOutlet(name, "closeButton", &RecorderBrowser::closeButton);
    const std::pair<const char*, void (*)(RecorderBrowser&)> commands[] = {
        {"hitPlay",
         [](RecorderBrowser& b) {
             b.onTogglePlay(b.playButton && b.playButton->value() > 0.5f);
             // The switch shows whether the preview plays: none during a recording.
             if (b.playButton)
                 b.playButton->setValue(b.previewOn() ? 1.0f : 0.0f);
         }},
        {"hitDelete", [](RecorderBrowser& b) { b.onDelete(); }},
        {"hitDuplicate", [](RecorderBrowser& b) { b.onDuplicate(); }},
        {"hitExport", [](RecorderBrowser& b) { b.onExport(); }},
        {"hitClose", [](RecorderBrowser& b) { b.onCloseBrowser(); }},
    };
    // The init-capture copies the function pointer, since the commands array ends with this call
    // and a C++17 lambda can't capture a structured binding by name.
    for (const auto& [selector, command] : commands)
        registry.addAction(name, selector,
                           [command = command](Platform::UI::Responder& target, Platform::UI::Control*) {
                               if (auto* browser = dynamic_cast<RecorderBrowser*>(&target))
                                   command(*browser);
                           });
}

void RecorderBrowser::loadView()
{
    // The load fills the outlets through the registered class, so listArea is read only
    // afterwards.
    const auto root =
        Platform::UI::LayoutLoader::shared().load(tablet_ ? "iPad_RecorderBrowser" : "RecorderBrowser", *this).root;
    // A layout without its list area still shows the list, over the whole box.
    const auto holder = listArea ? listArea : root;
    table_ = Platform::UI::TableView::make(holder->bounds());
    table_->setBackgroundColor(Platform::UI::Color::white(0));
    table_->setSeparatorColor(Platform::UI::Color::white(0.5f));
    holder->addSubview(table_);
    helper_->setTableView(table_);
    setView(root);
}

// ---- presentation

void RecorderBrowser::presentWithPopoverInController(const Platform::UI::ViewController::Ptr& controller,
                                                     const Platform::UI::Rect& frame)
{
    if (!controller || !controller->view())
        return;
    view()->setHidden(false);
    // The popover holds the browser and popover_ holds the popover, a loop that lasts until
    // releasePopover or the dismissal callback empties popover_.
    popover_ = Platform::UI::PopoverController::make(self());
    popover_->setDelegate(self());
    popover_->setPopoverContentSize(view()->frame().size);
    popover_->setBackgroundColor(Platform::UI::Color::white(0.25f, 0.8f));
    popover_->presentFromRect(frame, *controller->view(), Platform::UI::kPopoverArrowAny, false);
}

void RecorderBrowser::presentInMainView(const Platform::UI::Rect& frame)
{
    const auto recorder = recorder_.lock();
    const auto main = recorder && recorder->mainViewController() ? recorder->mainViewController()->view() : nullptr;
    if (!main)
        return;
    view()->setFrame(frame);
    main->addSubview(view());
}

void RecorderBrowser::releasePopover()
{
    // Moving popover_ into a local empties the field before dismiss runs, so a nested call finds
    // nothing to dismiss, and it keeps the popover alive until dismiss returns.
    if (const auto popover = std::move(popover_))
        popover->dismiss(false);
}

void RecorderBrowser::onCloseBrowser()
{
    if (tablet_) {
        releasePopover();
        return;
    }
    view()->removeFromSuperview();
    const auto recorder = recorder_.lock();
    if (recorder && recorder->mainViewController())
        recorder->mainViewController()->displayHelpTipsIfNecessary();
}

// ---- the list

void RecorderBrowser::loadList()
{
    const auto recorder = recorder_.lock();
    files_ = recorder ? RecorderProjectNames::list(recorder->workingFolder()) : std::vector<std::string>{};
    const auto* bridge = studio();
    const auto open = bridge ? std::find(files_.begin(), files_.end(), bridge->GetDocumentName()) : files_.end();
    const int count = static_cast<int>(files_.size());
    // The open project's row wins. Otherwise the old row is clamped: row 4 in a list now 3 long
    // becomes 2, and an empty list gives -1, no selection.
    const int row = open != files_.end() ? static_cast<int>(open - files_.begin()) : std::min(selected(), count - 1);
    helper_->setArrayForElements(std::vector<std::any>(files_.begin(), files_.end()));
    helper_->setCount(count);
    helper_->setSelectedNoAction(row);
}

void RecorderBrowser::selectCell(int row)
{
    if (row >= 0 && row < static_cast<int>(files_.size()))
        helper_->setSelectedNoAction(row);
}

void RecorderBrowser::onHelperSelectionChanged() { onSelect(selected()); }

void RecorderBrowser::onSelect(int row)
{
    stopPreview();
    selectCell(row);
    delayed_.performAfterDelay(kOpenDelaySeconds, [this] { loadSelected(); });
}

void RecorderBrowser::onLoad(int row)
{
    selectCell(row);
    // The browser goes at once; it stays alive for the open that follows.
    const auto keep = self();
    delayed_.performAfterDelay(kOpenDelaySeconds, [keep] { keep->loadSelected(); });
    // Comes after the scheduling: closing can drop the popover's hold on the browser, and keep
    // holds it through this call too.
    onCloseBrowser();
}

bool RecorderBrowser::openSelected()
{
    auto* bridge = studio();
    const auto recorder = recorder_.lock();
    // DocumentOpen is last in the chain, so it runs only with a studio, a recorder and a selected
    // row; reloadDocument follows only a successful open.
    if (!bridge || !recorder || !hasSelection() || !bridge->DocumentOpen(selectedName()))
        return false;
    recorder->reloadDocument();
    return true;
}

void RecorderBrowser::loadSelected()
{
    if (const auto recorder = recorder_.lock())
        recorder->doStop();
    openSelected();
}

// ---- preview

void RecorderBrowser::onTogglePlay(bool on)
{
    const auto recorder = recorder_.lock();
    if (!recorder || recorder->isRecording()) {
        // A recording is left alone: no stop, no open, only the flag brought in line with the
        // transport.
        previewOn_ = recorder && recorder->isPlaying();
        return;
    }
    if (!on)
        recorder->doStop();
    if (recorder->isPlaying())
        recorder->togglePlayForPreview();
    else if (on && openSelected())
        recorder->togglePlayForPreview();
    // Read back from the recorder, not taken from the argument: when the open failed the flag ends
    // up false, and hitPlay puts the switch back.
    previewOn_ = recorder->isPlaying();
}

void RecorderBrowser::stopPreview()
{
    const auto recorder = recorder_.lock();
    // togglePlayForPreview would start a stopped transport, so it is called only while playing.
    if (recorder && recorder->isPlaying())
        recorder->togglePlayForPreview();
    previewOn_ = false;
}

// ---- delete

void RecorderBrowser::onDelete()
{
    const auto recorder = recorder_.lock();
    if (!recorder || !hasSelection())
        return;
    recorder->doStop();
    stopPreview();
    confirmThen("Delete \"" + selectedName() + "\" ?", "Delete", &RecorderBrowser::doDelete);
}

void RecorderBrowser::confirmThen(const std::string& question, const std::string& button,
                                  void (RecorderBrowser::*action)())
{
    // The alert may outlive the browser, so it holds a weak pointer and an answer that comes too
    // late does nothing. shared_ptr has no ->* operator, hence the get().
    const std::weak_ptr<RecorderBrowser> weak = self();
    alerts().showWithTitle("", question, {"Cancel", {}}, {{button, [weak, action] {
                                                               if (const auto live = weak.lock())
                                                                   (live.get()->*action)();
                                                           }}});
}

void RecorderBrowser::doDelete()
{
    // The last project gets a second question, since deleting it makes deleteSelected create a new
    // one.
    if (files_.size() > 1) {
        deleteSelected();
        return;
    }
    confirmThen("At least one project must be active. Create a new one?", "Yes", &RecorderBrowser::deleteSelected);
}

void RecorderBrowser::deleteSelected()
{
    auto* bridge = studio();
    const auto recorder = recorder_.lock();
    if (!bridge || !recorder || !hasSelection())
        return;
    // The names and the row are taken now, because the steps below change the open document and
    // loadList rebuilds files_ and may move the selection.
    const std::string name = selectedName(), open = bridge->GetDocumentName();
    const int index = selected();
    // DocumentDelete takes no name: it acts on the open document, so the project to delete is
    // opened first and a failed open deletes nothing.
    if (!bridge->DocumentOpen(name) || !bridge->DocumentDelete()) {
        // The project the player had open comes back, and the list stays as it was.
        if (bridge->GetDocumentName() != open && bridge->DocumentOpen(open))
            recorder->reloadDocument();
        return;
    }
    loadList();
    if (files_.empty()) {
        // The strong pointers keep the browser and the recorder until the delayed call, which
        // makes the project before reading the list so that row 0 can be selected.
        const auto keep = self();
        delayed_.performAfterDelay(kNewProjectDelaySeconds, [keep, recorder] {
            recorder->openLastProjectOrCreateDefault();
            keep->loadList();
            keep->selectCell(0);
        });
        return;
    }
    // Deleting the open project selects the row above, so row 2 gives row 1 and row 0 stays 0.
    // Deleting another goes back to the project that was open; if the list lacks it, find yields
    // the size, which selectCell ignores.
    if (name == open)
        selectCell(files_.size() == 1 || index == 0 ? 0 : index - 1);
    else
        selectCell(static_cast<int>(std::find(files_.begin(), files_.end(), open) - files_.begin()));
    openSelected();
}

// ---- duplicate and copy

void RecorderBrowser::onDuplicate()
{
    const auto recorder = recorder_.lock();
    if (!recorder || !hasSelection())
        return;
    recorder->doStop();
    stopPreview();
    confirmThen("Duplicate \"" + selectedName() + "\" ?", "Duplicate", &RecorderBrowser::doDuplicate);
}

void RecorderBrowser::doDuplicate()
{
    auto* bridge = studio();
    const auto recorder = recorder_.lock();
    if (!bridge || !recorder || !hasSelection())
        return;
    const std::string copy = RecorderProjectNames::duplicateName(recorder->workingFolder(), selectedName());
    // DocumentDuplicate copies the open document, so the selected project is opened first. The
    // recorder reloads only after both steps succeed, while the list is read again even when one
    // fails.
    if (bridge->DocumentOpen(selectedName()) && bridge->DocumentDuplicate(copy))
        recorder->reloadDocument();
    loadList();
}

void RecorderBrowser::onCopy()
{
    const auto recorder = recorder_.lock();
    if (!recorder || !hasSelection())
        return;
    recorder->doStop();
    stopPreview();
    recorder->didSelectCopy();
}
