#pragma once
// The chooser at the root of the external-control panel: a row for the foot controller and
// one for MIDI, each half the list's height; choosing one pushes its page and closes any
// help tips showing.

#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Containers/TableViewDataSource.h"
#include "Platform/UI/Containers/TableViewDelegate.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>

class ExternalControlRootViewController final : public Platform::UI::ViewController,
                                                public Platform::UI::TableViewDataSource,
                                                public Platform::UI::TableViewDelegate {
public:
    static constexpr const char* kTitle = "Control";
    enum Row { kStompdeckRow, kMidiRow, kRowCount };

    // closeTips closes the help tips that show, if any; the MIDI row pushes midiPage.
    ExternalControlRootViewController(std::function<void()> closeTips, Platform::UI::ViewController::Ptr stompdeckPage,
                                      Platform::UI::ViewController::Ptr midiPage);
    std::string className() const override { return "ExternalControlRootViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(Platform::UI::TableView&, int section) override;
    std::shared_ptr<Platform::UI::TableViewCell> cellForRowAtIndexPath(Platform::UI::TableView& table,
                                                                       Platform::UI::IndexPath path) override;
    // The rows share the list's height, whatever the list's size.
    std::optional<float> heightForRowAtIndexPath(Platform::UI::TableView& table, Platform::UI::IndexPath) override;
    void didSelectRowAtIndexPath(Platform::UI::TableView&, Platform::UI::IndexPath path) override;

    const std::shared_ptr<Platform::UI::TableView>& tableView() const { return table_; }
    // The pages the rows push; made with the chooser and kept as long.
    const Platform::UI::ViewController::Ptr& stompDeckViewController() const { return stompdeck_; }
    const Platform::UI::ViewController::Ptr& midiViewController() const { return midi_; }

private:
    std::function<void()> closeTips_;
    std::shared_ptr<Platform::UI::TableView> table_;
    Platform::UI::ViewController::Ptr stompdeck_, midi_;
};
