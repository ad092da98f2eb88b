#pragma once
// The common frame of the three preset lists: a menu bar (kept apart from the list's view,
// so the panel can fade it on its own) above a table of row screens, and the alerts the
// lists show. Rows are told about their list through PresetsRowSource.

#include "Application/Sources/Presets/PresetsContext.h"
#include "Application/Sources/Presets/PresetsRowSource.h"
#include "MTK/Nxux/Widgets/UXCustomTableListHelper.h"
#include "MTK/Nxux/Widgets/UXRowButton.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class PresetsListScreen : public Platform::UI::ViewController,
                          public UXCustomTableListHelperDelegate,
                          public PresetsRowSource {
public:
    static constexpr float kMenuHeight = 44;
    static constexpr const char* kLockedMessage = "Unable to modify factory presets.";

    PresetsListScreen(std::string rowClass, float width, float height);

    void loadView() override;
    void setContext(const PresetsContext& context);

    const std::shared_ptr<Platform::UI::View>& menuView() const { return menuView_; }
    const std::shared_ptr<UXCustomTableListHelper>& listHelper() const { return listHelper_; }
    UXDeferredAlert& alerts() { return context_.alerts ? *context_.alerts : *ownAlerts_; }
    const PresetsContext& context() const { return context_; }
    float width() const { return width_; }

    // A menu-bar button with a caption, placed from the left or the right.
    std::shared_ptr<UXRowButton> addMenuButton(const std::string& caption, float x, float width,
                                               std::function<void()> action);
    void onMenuButton(Platform::UI::Control* sender);

    // Opens the name entry over the main screen.
    void openNameEntry(const char* title, const char* placeholder, std::optional<std::string> defaultText,
                       std::function<bool(const std::string&)> done, std::function<void()> cancel);

    // The edit switch: lit while editing; flipping redraws the rows and clears the selection.
    void editModeSwitch();
    bool isEditing() const override { return editingMode_; }
    // Leaves edit mode, if on, without touching the selection.
    void leaveEditMode();

protected:
    void showLocked() { alerts().showWithMessage(kLockedMessage); }
    // Selects the row and asks before deleting it: "Delete" calls the list's deleteRow (which
    // reads the selection), "Cancel" clears the selection; an answer that comes after the list
    // has gone does nothing.
    template <typename List>
    void confirmDelete(int row, const std::string& question, void (List::*deleteRow)())
    {
        const std::weak_ptr<List> weak = std::static_pointer_cast<List>(shared_from_this());
        askBeforeDeleting(row, question, [weak, deleteRow] {
            if (auto list = weak.lock())
                (list.get()->*deleteRow)();
        });
    }
    void setEditControlsHidden(bool hidden);
    std::shared_ptr<UXRowButton> editSwitch_, addButton_;
    bool editingMode_ = false;
    virtual void menuDidLoad() {}

    std::shared_ptr<Platform::UI::View> menuView_;
    std::shared_ptr<Platform::UI::Label> menuTitle_;
    std::shared_ptr<Platform::UI::TableView> table_;
    std::shared_ptr<UXCustomTableListHelper> listHelper_ = UXCustomTableListHelper::helper();
    PresetsContext context_;

private:
    void askBeforeDeleting(int row, const std::string& question, std::function<void()> deleteRow);

    std::string rowClass_;
    float width_, height_;
    // Without the application's alerts (a list on its own), they go nowhere.
    Platform::HeadlessAlertSink noSink_;
    std::unique_ptr<UXDeferredAlert> ownAlerts_;
    std::vector<std::pair<std::weak_ptr<Platform::UI::Control>, std::function<void()>>> menuActions_;
};
