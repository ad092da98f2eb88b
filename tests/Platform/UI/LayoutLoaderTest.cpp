/*
 * Checks how JSON layouts become views wired to their owner, and what is reported when a layout is
 * wrong. Probe classes write to a shared log as they awaken or load, so the order of events can be
 * compared as a list. Each test builds a scene, which registers the probes, clears the log and
 * installs a loader over a temporary folder; layouts are then loaded directly, or through a view
 * controller that names one. Strict loads drop the whole tree on an error, lenient ones only the
 * part that is wrong.
 */
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Control.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Platform::UI;

namespace {

// Shared by all probes and tests; each new scene empties it, so a log is valid only until the next
// scene is made.
std::vector<std::string> gLog;

// A control that reports a value change on every move of its touch.
class ProbeKnob : public Control {
public:
    std::string className() const override { return "ProbeKnob"; }
    void awakeFromLayout() override { gLog.push_back("awake knob, " + std::to_string(awakeTargets())); }

protected:
    bool continueTracking(const Touch&) override
    {
        sendActionsForControlEvents(kValueChanged);
        return true;
    }

private:
    // How many targets the value change reaches by now: the actions are connected before.
    int awakeTargets()
    {
        // Counts by effect: the counter is cleared, the event is sent, and each connected
        // ProbePanel::onKnob adds one before the send returns. A result of 1 therefore proves that
        // the action was connected before the knob awoke.
        turnsBeforeAwake = 0;
        sendActionsForControlEvents(kValueChanged);
        return turnsBeforeAwake;
    }

public:
    // Lives on the class, since the panel raises it and may not have its knob outlet set at that
    // moment.
    static inline int turnsBeforeAwake = 0;
};

// The inherited constructors let a panel be made with the name of its layout, or with none when a
// test calls the loader itself.
class ProbePanel : public ViewController {
public:
    using ViewController::ViewController;
    std::string className() const override { return "ProbePanel"; }
    std::shared_ptr<Control> knob0;
    std::shared_ptr<Label> caption;
    // Senders are kept only to compare addresses, never to call through.
    std::vector<Control*> turnedBy;

    // Runs for real touches and also for the event a knob sends on awakening, so turnedBy may
    // already hold entries before a test touches anything.
    void onKnob(Control* sender)
    {
        ++ProbeKnob::turnsBeforeAwake;
        turnedBy.push_back(sender);
    }
    // Loading a panel's own layout does not awaken the panel: the log expected in the first test
    // has no such line, and one appearing there would fail it.
    void awakeFromLayout() override { gLog.push_back(std::string("awake panel, knob0 ") + (knob0 ? "set" : "unset")); }
    void viewDidLoad() override { gLog.push_back("panel loaded"); }
};

// A list screen that serves its own table.
class ProbeList : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    std::string className() const override { return "ProbeList"; }
    std::shared_ptr<TableView> table;
    std::shared_ptr<Label> caption;
    // The answer is the same for every section, and the table test expects to read this 3 back
    // through the table.
    int numberOfRowsInSection(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override
    {
        return TableViewCell::make();
    }
};

// Never made by a test directly; the loader creates it for the node that names it as its
// controller.
class ProbeChild : public ViewController {
public:
    std::string className() const override { return "ProbeChild"; }
    void viewDidLoad() override { gLog.push_back("child loaded"); }
};

// Runs once for each scene, so the same names go into the shared registry many times in one run.
// Outlets carry their type: knob0 is declared as a Control and so accepts a ProbeKnob, while
// caption refuses a plain View.
void registerProbes()
{
    auto& registry = ClassRegistry::shared();
    registry.addClass<ProbeKnob>("ProbeKnob", "Control");
    registry.addClass<ProbePanel>("ProbePanel", "ViewController");
    registry.addClass<ProbeChild>("ProbeChild", "ViewController");
    registry.addClass<ProbeList>("ProbeList", "ViewController");
    registry.addOutlet<ProbeList, TableView>("ProbeList", "table", &ProbeList::table);
    registry.addOutlet<ProbeList, Label>("ProbeList", "caption", &ProbeList::caption);
    registry.addOutlet<ProbePanel, Control>("ProbePanel", "knob0", &ProbePanel::knob0);
    registry.addOutlet<ProbePanel, Label>("ProbePanel", "caption", &ProbePanel::caption);
    registry.addAction<ProbePanel>("ProbePanel", "onKnob:", &ProbePanel::onKnob);
}

// A folder of layouts and art with a loader over it installed as the shared one.
struct LayoutScene {
    // The order of these members matters. The image store and the loader take the folder's path
    // and the loader takes the store's address, so each must be built after what it uses and
    // destroyed before it.
    TestSupport::TempFolder folder;
    ImageStore images{{folder.Path()}, false};
    LayoutLoader loader;
    std::vector<std::string> reported;

    explicit LayoutScene(bool strict = true) : loader({folder.Path()}, &images, strict)
    {
        registerProbes();
        gLog.clear();
        loader.setErrorHandler([this](const std::string& line) { reported.push_back(line); });
        // View controllers that name a layout load it through the shared loader, so without this
        // only direct calls to loader.load would see the scene's folder.
        LayoutLoader::install(&loader);
        // The probe layout's image view names "dot"; a strict load fails on an image that cannot
        // be found.
        EXPECT_TRUE(Image::filled(4, 4, 1, Color::white(1)).writePng(folder / "dot.png"));
    }
    // The loader dies with the scene, so the shared pointer to it must be cleared first.
    ~LayoutScene() { LayoutLoader::install(nullptr); }

    // The temporary stream closes at the end of the statement, so the layout is complete on disk
    // before a load reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".json")) << text; }
};

// Uses each kind of connection once: an outlet with an action, an outlet with properties, an
// image, and a node handed to a child controller.
const char* kProbeLayout = R"({"format": 1, "owner": "ProbePanel", "root": {"class": "View", "frame": [0, 0, 300, 300],
  "subviews": [
    {"class": "ProbeKnob", "frame": [50, 50, 100, 100], "outlet": "knob0", "tag": 3,
     "actions": [{"event": "valueChanged", "selector": "onKnob:", "target": "owner"}]},
    {"class": "Label", "frame": [0, 0, 100, 20], "outlet": "caption", "text": "Drive", "textAlignment": "center"},
    {"class": "ImageView", "frame": [0, 200, 4, 4], "image": "dot"},
    {"class": "View", "frame": [200, 200, 50, 50], "controller": "ProbeChild"}
  ]}})";

} // namespace

TEST(LayoutLoader, ALayoutConnectsOutletsAndActionsThenAwakensEachObjectThenLoadsTheOwner)
{
    LayoutScene scene;
    scene.write("Probe", kProbeLayout);
    TestSupport::UI::Host host("phone");
    auto panel = std::make_shared<ProbePanel>("Probe");
    // Nothing is loaded when the panel is made; putting it on the host asks for its view, which
    // loads the layout.
    host.setRoot(panel);

    ASSERT_TRUE(scene.reported.empty()) << scene.reported.front();
    ASSERT_TRUE(panel->knob0);
    EXPECT_EQ(panel->knob0->tag(), 3);
    EXPECT_EQ(panel->knob0->className(), "ProbeKnob");
    ASSERT_TRUE(panel->caption);
    EXPECT_EQ(panel->caption->text(), "Drive");
    EXPECT_EQ(panel->caption->textAlignment(), TextAlignment::Center);
    ASSERT_EQ(panel->childViewControllers().size(), 1u);
    // The child takes the node's view as its own, frame included.
    EXPECT_EQ(panel->childViewControllers()[0]->view()->frame(), Rect(200, 200, 50, 50));
    // The knob reached its owner's action when it awoke; the child loads after every awakening,
    // and the owner last.
    EXPECT_EQ(gLog, (std::vector<std::string>{"awake knob, 1", "child loaded", "panel loaded"}));

    // The knob already reported itself once while awakening, and that entry would hide a drag that
    // did nothing.
    panel->turnedBy.clear();
    // The knob covers 50 to 150 both ways, so the drag starts at its centre and moves up by 40.
    host.drag({100, 100}, {100, 60});
    ASSERT_FALSE(panel->turnedBy.empty());
    for (Control* sender : panel->turnedBy)
        EXPECT_EQ(sender, panel->knob0.get());
}

TEST(LayoutLoader, EachFaultFailsAStrictLoadWithTheFileAndNodePath)
{
    // Puts the given nodes straight under the root, so a single node is reported at
    // root/subviews/0 and the second of two at root/subviews/1.
    const auto node = [](const std::string& body) {
        return R"({"format": 1, "owner": "ProbePanel", "root": {"class": "View", "subviews": [)" + body + "]}}";
    };
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"not JSON", "{\"format\": 1,", "Probe.json: not JSON"},
        {"format 2", R"({"format": 2, "root": {}})", "Probe.json: format must be 1"},
        {"three-number frame", node(R"({"class": "View", "frame": [0, 0, 10]})"),
         "Probe.json: root/subviews/0: frame: expected 4 numbers, found [0,0,10]"},
        {"frame of strings", node(R"({"class": "View", "frame": ["0", 0, 1, 1]})"),
         "Probe.json: root/subviews/0: frame: expected 4 numbers, found [\"0\",0,1,1]"},
        {"unknown class", node(R"({"class": "Knobb"})"), "Probe.json: root/subviews/0: unknown class \"Knobb\""},
        {"unknown property", node(R"({"class": "Label", "colour": [1, 0, 0]})"),
         "Probe.json: root/subviews/0: unknown property \"colour\" of Label"},
        {"property of the wrong type", node(R"({"class": "Label", "text": 4})"),
         "Probe.json: root/subviews/0: text: expected a string, found 4"},
        {"unknown selector",
         node(
             R"({"class": "View"}, {"class": "ProbeKnob", "actions": [{"event": "valueChanged", "selector": "onKnb:"}]})"),
         "Probe.json: root/subviews/1: unknown selector \"onKnb:\""},
        {"unknown event", node(R"({"class": "ProbeKnob", "actions": [{"event": "twist", "selector": "onKnob:"}]})"),
         "Probe.json: root/subviews/0: unknown event \"twist\""},
        {"unknown outlet", node(R"({"class": "View", "outlet": "fader"})"),
         "Probe.json: root/subviews/0: ProbePanel has no outlet \"fader\""},
        {"outlet of the wrong type", node(R"({"class": "View", "outlet": "caption"})"),
         "Probe.json: root/subviews/0: outlet \"caption\" of ProbePanel cannot hold a View"},
        {"image that resolves nowhere", node(R"({"class": "ImageView", "image": "nowhere"})"),
         "Probe.json: root/subviews/0: image: image \"nowhere\" resolves nowhere"},
        {"target that is no outlet",
         node(
             R"({"class": "ProbeKnob", "actions": [{"event": "valueChanged", "selector": "onKnob:", "target": "@ghost"}]})"),
         "Probe.json: root/subviews/0: unknown object \"@ghost\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutScene scene;
        scene.write("Probe", c.text);
        // Made without a layout name, since the loader is called directly and the result is
        // inspected.
        auto panel = std::make_shared<ProbePanel>();
        const auto result = scene.loader.load("Probe", *panel);
        // Comparing whole lists also proves that one mistake gives one line, both in the result
        // and at the error handler.
        EXPECT_EQ(result.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(scene.reported, std::vector<std::string>{c.error});
        // A failed strict load still returns a root, so the caller has a view to show, but an
        // empty one. In the selector case even the sound view before the wrong node is dropped.
        ASSERT_TRUE(result.root);
        EXPECT_TRUE(result.root->subviews().empty());
        EXPECT_FALSE(panel->knob0);
    }
}

TEST(LayoutLoader, ViewsNestedTenThousandDeepAreCutAtTheLimitWithOneLine)
{
    // Opens 10000 views and then closes them all, so the text is valid JSON and only the depth is
    // at issue.
    std::string root;
    for (int i = 0; i < 10000; ++i)
        root += R"({"class": "View", "subviews": [)";
    for (int i = 0; i < 10000; ++i)
        root += "]}";
    LayoutScene scene;
    scene.write("Probe", R"({"format": 1, "owner": "ProbePanel", "root": )" + root + "}");
    auto panel = std::make_shared<ProbePanel>();
    const auto result = scene.loader.load("Probe", *panel);
    // One line for the whole chain, not one for each level beyond the limit.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("views nest deeper than 64 levels"), std::string::npos) << result.errors[0];
    ASSERT_TRUE(result.root);
}

TEST(LayoutLoader, AnOutletTheOwnerLacksIsIgnoredOnlyWhenTheFileNamesAnotherOwner)
{
    // The object that receives the layout is a ProbePanel in all four cases; only the name in the
    // file changes. Naming an unrelated class excuses the unknown outlet. Naming the panel's own
    // class, its base class or nobody does not.
    const struct {
        const char* owner;
        bool fails;
    } cases[] = {{R"("owner": "SomeOtherPanel", )", false},
                 {R"("owner": "ProbePanel", )", true},
                 {R"("owner": "ViewController", )", true},
                 {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        LayoutScene scene;
        scene.write("Probe",
                    std::string(R"({"format": 1, )") + c.owner + R"("root": {"class": "View", "outlet": "ghost"}})");
        auto panel = std::make_shared<ProbePanel>();
        EXPECT_EQ(!scene.loader.load("Probe", *panel).ok(), c.fails);
    }
}

TEST(LayoutLoader, ALenientLoadSkipsWhatIsWrongAndLoadsTheRest)
{
    // Three mistakes of different reach. The unknown class takes its whole branch with it,
    // including the label inside that claims the caption outlet. The unknown property costs only
    // that property, and the unknown selector only that action.
    LayoutScene scene(false);
    scene.write("Probe", R"({"format": 1, "owner": "ProbePanel", "root": {"class": "View", "subviews": [
        {"class": "Knobb", "subviews": [{"class": "Label", "outlet": "caption"}]},
        {"class": "Label", "outlet": "caption", "text": "Level", "textColour": [1, 0, 0]},
        {"class": "ProbeKnob", "outlet": "knob0", "actions": [{"event": "valueChanged", "selector": "onKnb:"}]}]}})");
    auto panel = std::make_shared<ProbePanel>("Probe");
    // Asking for the view is what starts the load, through the scene's installed loader.
    panel->view();
    EXPECT_EQ(scene.reported,
              (std::vector<std::string>{"Probe.json: root/subviews/0: unknown class \"Knobb\"",
                                        "Probe.json: root/subviews/1: unknown property \"textColour\" of Label",
                                        "Probe.json: root/subviews/2: unknown selector \"onKnb:\""}));
    // The label and the knob remain; the caption is the second node's label, as its text shows.
    ASSERT_EQ(panel->view()->subviews().size(), 2u);
    ASSERT_TRUE(panel->caption);
    EXPECT_EQ(panel->caption->text(), "Level");
    EXPECT_TRUE(panel->knob0);
    // The owner is told it has loaded even after errors, and still last.
    EXPECT_EQ(gLog.back(), "panel loaded");
}

TEST(LayoutLoader, AMissingFileGivesAnEmptyViewAndOneLine)
{
    // Strictness makes no difference here, as there is no layout to load in part.
    for (const bool strict : {true, false}) {
        LayoutScene scene(strict);
        auto panel = std::make_shared<ProbePanel>("iPad_Absent");
        TestSupport::UI::Host host("pad");
        host.setRoot(panel);
        EXPECT_EQ(scene.reported, std::vector<std::string>{"iPad_Absent.json: no such layout"});
        EXPECT_TRUE(panel->view()->subviews().empty());
        // The empty view is still sized to the host's pad screen, so the controller remains
        // usable.
        EXPECT_EQ(panel->view()->bounds().size, Size(1024, 768));
    }
}

TEST(LayoutLoader, DelegatesAndDataSourcesConnectToTheOwnerOrAnOutletOfTheRightKind)
{
    const struct {
        // A null references entry moves the test from the table to the second node, and a null
        // error marks the case that must succeed.
        const char* what;
        const char* references;
        const char* error;
    } cases[] = {
        {"the owner serves the table", R"("dataSource": "owner", "delegate": "owner")", nullptr},
        {"a label cannot serve a table", R"("dataSource": "@caption")",
         "List.json: root/subviews/0: dataSource: TableView cannot take a Label"},
        {"a plain view takes no delegate", nullptr,
         "List.json: root/subviews/1: delegate: View cannot take a ProbeList"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutScene scene;
        const std::string table =
            std::string(R"({"class": "TableView", "frame": [0, 0, 320, 200], "outlet": "table", "rowHeight": 50)") +
            (c.references ? std::string(", ") + c.references : std::string()) + "}";
        // With references, the second node is the label that "@caption" points to. It comes after
        // the table, so the loader has to resolve references once every node exists. Without them
        // it is a plain view asking for a delegate, which gives the error at root/subviews/1.
        const std::string second =
            c.references ? R"({"class": "Label", "outlet": "caption"})" : R"({"class": "View", "delegate": "owner"})";
        scene.write("List", R"({"format": 1, "owner": "ProbeList", "root": {"class": "View", "subviews": [)" + table +
                                ", " + second + "]}}");
        auto list = std::make_shared<ProbeList>();
        const auto result = scene.loader.load("List", *list);
        if (!c.error) {
            ASSERT_TRUE(result.ok()) << result.errors.front();
            ASSERT_TRUE(list->table);
            // The count comes from ProbeList, so it shows that the data source was connected.
            EXPECT_EQ(list->table->numberOfRowsInSection(0), 3);
            // Row 2 starts below two rows of 50, at 100, and is as wide as the table's 320.
            EXPECT_EQ(list->table->rectForRow({0, 2}), Rect(0, 100, 320, 50));
            // ProbeList has three base classes, so its delegate part can have a different address
            // from the object itself; the cast compares like with like.
            EXPECT_EQ(list->table->tableDelegate().get(), static_cast<TableViewDelegate*>(list.get()));
        } else {
            EXPECT_EQ(result.errors, std::vector<std::string>{c.error});
        }
    }
}
