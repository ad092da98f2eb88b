#pragma once
// A menu page described by a JSON file of the unpacked menu: a title and rows, each with a
// title, an image, a height, an optional arrow and an action that a tap carries out through
// the menu. A file that cannot be read as such a page gives a page without title or rows.

#include "MTK/GlobalMenu/ItemData.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Views/ViewController.h"

#include <filesystem>
#include <memory>
#include <vector>

class GlobalMenuViewController;

class GlobalMenuJSONViewController final : public Platform::UI::ViewController,
                                           public Platform::UI::TableViewDataSource,
                                           public Platform::UI::TableViewDelegate {
public:
    // Page files are a few rows: anything larger or deeper is no page.
    static constexpr size_t kLargestPageBytes = 1 << 20;
    static constexpr int kDeepestNesting = 32;

    GlobalMenuJSONViewController(std::filesystem::path file, GlobalMenuViewController& menu);
    std::string className() const override { return "GlobalMenuJSONViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(Platform::UI::TableView&, int section) override;
    std::shared_ptr<Platform::UI::TableViewCell> cellForRowAtIndexPath(Platform::UI::TableView& table,
                                                                       Platform::UI::IndexPath path) override;
    std::optional<float> heightForRowAtIndexPath(Platform::UI::TableView&, Platform::UI::IndexPath path) override;
    void didSelectRowAtIndexPath(Platform::UI::TableView& table, Platform::UI::IndexPath path) override;

    void reactToAction(const std::string& action);

    const std::shared_ptr<Platform::UI::TableView>& table() const { return table_; }
    const std::vector<ItemData>& tableData() const { return tableData_; }

private:
    void parseConfigFile(const std::filesystem::path& file);
    std::filesystem::path imageFolder() const;

    std::filesystem::path file_;
    GlobalMenuViewController& menu_;
    std::shared_ptr<Platform::UI::TableView> table_;
    std::vector<ItemData> tableData_;
};
