/*
 * Builds a working presets panel for screen tests, with ways to act on it and to read what it
 * shows. The constructor writes the library files, hands the controller the settings, notices and
 * deferred alerts that the fixture owns, places its view in the main view and settles the layout.
 * The row helpers settle again before they look up a row, and taps and typing go through the host
 * window. Member order matters: later members use earlier ones and are destroyed before them.
 */
#pragma once
// A presets panel on a headless tablet: a test home with the edition's factory files in
// its resources, settings in memory, alerts recorded, and the fake engine and main screen.

#include "PresetTexts.h"
#include "Support/TempFolder.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/FakeMainViewController.h"
#include "Support/UI/Host.h"

#include "Application/Sources/Presets/EditField.h"
#include "Application/Sources/Presets/PresetsListRows.h"
#include "Application/Sources/Presets/PresetsViewController.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace PresetsPanelTest {

// Gains restart in each category: Shine gets 0.1 and Glass 0.2, but Scream in Lead gets 0.1 again.
// Within a category nine presets stay distinct; the tenth gets 0.10, the same number as the first.
inline std::string libraryText(const std::vector<std::pair<std::string, std::vector<std::string>>>& categories)
{
    PresetsData data;
    for (const auto& [name, presets] : categories) {
        auto category = std::make_shared<PresetsCategoryData>();
        category->setName(name);
        int n = 0;
        for (const auto& preset : presets) {
            auto item = std::make_shared<PresetsPresetData>();
            item->setName(preset);
            item->setData(PresetTexts::rig("0." + std::to_string(++n)));
            category->presets().push_back(item);
        }
        data.categories().push_back(category);
    }
    return data.saveXml();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The generated layouts, loaded strictly: a fault in one fails the test.
struct StrictLayouts {
    // Runs after the members are built, so the installed address is that of a finished loader. The
    // destructor takes it out before they go, which leaves no pointer to a dead loader.
    StrictLayouts() { Platform::UI::LayoutLoader::install(&loader); }
    ~StrictLayouts() { Platform::UI::LayoutLoader::install(nullptr); }
    Platform::UI::ImageStore images{Platform::UI::imageFolders({}), true};
    Platform::UI::LayoutLoader loader{Platform::UI::layoutFolders({}), &images, true};
};

struct Panel {
    // An empty userLibrary writes no file, so the panel starts as for a new player. The file names
    // suit the default edition; a Dravel edition, for instance, looks for other factory and user
    // files.
    explicit Panel(const std::string& userLibrary = {}, std::string edition = "tonewellpadfull")
    {
        // Set before the views are made, so that layout faults during their construction are
        // reported too.
        loader.loader.setErrorHandler([](const std::string& line) { ADD_FAILURE() << line; });
        writeFile(folders.Resources() / "factorypresets_tonewellfull.xml",
                  libraryText({{"Clean", {"Shine", "Glass"}}, {"Lead", {"Scream"}}}));
        if (!userLibrary.empty())
            writeFile(folders.Documents() / "Tonewell presets.xml", userLibrary);
        host.window().addSubview(main->view());
        PresetsViewController::Setup setup{std::move(edition), "0.1", folders, defaults.get(),
                                           PresetsContext{main, &notices, &deferred, true, false}};
        panel = std::make_shared<PresetsViewController>(std::move(setup));
        panel->setMainViewController(main);
        panel->setNotificationCenter(&notices);
        panel->view()->setFrame({300, 300, 320, 416});
        main->view()->addSubview(panel->view());
        settle();
    }
    // Lets the tables lay their rows out.
    void settle()
    {
        host.window().layoutIfPending();
        panel->view()->layoutIfNeeded();
        for (const auto& table : {panel->masterTable})
            if (table)
                table->layoutIfNeeded();
        // The explicit element type lets the different list types convert to one shared base
        // pointer. A list may have no table view yet and is then skipped, but the lists themselves
        // must exist.
        for (const std::shared_ptr<PresetsListScreen>& list : std::initializer_list<std::shared_ptr<PresetsListScreen>>{
                 panel->packList(), panel->categoriesList(), panel->presetsList()})
            if (auto table = list->listHelper()->tableView())
                table->layoutIfNeeded();
    }
    template <typename Row>
    Row* row(UXCustomTableListHelper& list, int index)
    {
        settle();
        // Gives null for a row of another type, so callers have to check the result.
        return dynamic_cast<Row*>(list.getViewControllerForIndex(index));
    }
    std::string rowTitle(UXCustomTableListHelper& list, int index)
    {
        auto* item = row<PresetsVCPackItem>(list, index);
        return item && item->title ? item->title->text() : "<no row>";
    }
    // A tap on a row's background, where it stands on screen.
    void tapRow(UXCustomTableListHelper& list, int index)
    {
        auto* item = row<PresetsVCPackItem>(list, index);
        ASSERT_TRUE(item && item->background);
        const auto bounds = item->background->bounds();
        const auto at = item->background->convertPointTo({bounds.midX() - 60, bounds.midY()}, nullptr);
        host.tap(at);
    }
    // Types into the open name entry and presses return.
    void type(const std::string& text)
    {
        auto entry = EditField::current();
        // ASSERT leaves this helper alone, not the calling test. The entry must have the focus,
        // because the text is sent to the window and not to the field.
        ASSERT_TRUE(entry);
        ASSERT_EQ(host.window().firstResponder(), entry->editText);
        entry->editText->setText("");
        host.window().insertText(text);
        host.window().pressReturn();
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& alert : alerts.Shown())
            out.push_back(alert.message);
        return out;
    }
    // Answers the next deferred alerts of a list with the button at that index.
    void answer(int button)
    {
        // button is captured by value, since the policy is used after this call has returned.
        deferred.setAnswerPolicy([button](const Platform::Alert&) { return std::optional<int>(button); });
    }

    StrictLayouts loader;
    TestSupport::TempFolder home;
    Platform::Folders folders = Platform::Folders::UnderRoot(home.Path(), home.Path() / "resources");
    Platform::NotificationCenter notices;
    TestSupport::UI::Host host{"pad", &notices};
    TestSupport::UI::FakeAppEngine engine;
    std::shared_ptr<TestSupport::UI::FakeMainViewController> main =
        std::make_shared<TestSupport::UI::FakeMainViewController>();
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::HeadlessAlertSink alerts;
    UXDeferredAlert deferred{alerts};
    // Declared last and so released first, while the settings, alerts and notices it was given by
    // pointer are still alive.
    std::shared_ptr<PresetsViewController> panel;
};

} // namespace PresetsPanelTest
