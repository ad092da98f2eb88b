/*
 * Exercises a slider and a progress bar, a table of localized strings, the application object and
 * a web view that records its requests. Sliders are dragged through a test host, string tables are
 * read from files in a temporary folder, and web loads are ended by explicit calls or by advancing
 * a virtual clock. The application object, the class registry and the web view factory are shared
 * by the whole process, so the tests that install a window, a notification center or a factory
 * take it out again before they end.
 */
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Services/Application.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Layout/StandardClasses.h"
#include "Platform/UI/Services/RecordingWebView.h"
#include "Platform/UI/Services/StringsTable.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/ProgressView.h"
#include "Platform/UI/Views/Slider.h"
#include "Support/TempFolder.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace Platform::UI;

namespace {

// Receives a slider's value-changed action and keeps the value at each call. Its class name is the
// same string that the test registers the action under, and the two have to stay equal.
class SliderLog : public Responder {
public:
    std::string className() const override { return "ServicesTestSliderLog"; }
    std::vector<float> values;
    // The cast is unchecked, so this action may be attached to sliders only.
    void changed(Control* sender) { values.push_back(static_cast<Slider*>(sender)->value()); }
};

} // namespace

TEST(Slider, DraggingTheThumbMovesTheValueWithinItsRangeAndATapBesideItDoesNothing)
{
    ClassRegistry::shared().addAction<SliderLog>("ServicesTestSliderLog", "changed:", &SliderLog::changed);
    // The thumb's centre starts at 11.5, half of 23, and travels 300 - 23 = 277 points. Going to
    // 150 covers 138.5 of them, exactly half, which gives 55 + 0.5 * 185 = 147.5. A press at 200
    // misses the thumb, so nothing changes and nothing is reported.
    const struct {
        const char* what;
        bool continuous;
        float from, to;
        // Number of value-changed calls expected. Reports stop once the value no longer changes:
        // the drag to 900 reaches 240 at its third report, and the rest of the movement stays
        // silent.
        std::size_t reports;
        float value;
    } cases[] = {
        {"to the middle", true, 11.5f, 150, 8, 55.0f + (150 - 11.5f) / (300 - 23) * 185},
        {"past the end, reported until it stops there", true, 11.5f, 900, 3, 240},
        {"to the middle, reported at the end", false, 11.5f, 150, 1, 55.0f + (150 - 11.5f) / (300 - 23) * 185},
        {"from the track, not the thumb", true, 200, 250, 0, 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::UI::Host host("phone");
        auto slider = Slider::make(Rect(0, 100, 300, 40));
        slider->setMinimumValue(55);
        slider->setMaximumValue(240);
        slider->setContinuous(c.continuous);
        // Below the minimum on purpose: the value is held at 55, which also puts the thumb at its
        // left end for the drags.
        slider->setValue(0);
        EXPECT_EQ(slider->value(), 55);
        auto log = std::make_shared<SliderLog>();
        // The action is found by name, so it must have been registered before this call.
        ASSERT_TRUE(slider->addTarget(log, "changed:", kValueChanged));
        host.window().addSubview(slider);
        host.drag({c.from, 120}, {c.to, 120});
        EXPECT_NEAR(slider->value(), c.value, 1e-3);
        EXPECT_EQ(log->values.size(), c.reports);
    }
    auto bar = ProgressView::make(Rect(0, 0, 100, 9));
    // Values outside 0 to 1 go to the nearer end. NaN compares false with everything and can slip
    // through a plain clamp, so it has a case of its own and must read back as 0.
    for (const auto& [set, got] :
         {std::pair{0.5f, 0.5f}, std::pair{2.0f, 1.0f}, std::pair{-1.0f, 0.0f}, std::pair{NAN, 0.0f}}) {
        bar->setProgress(set);
        EXPECT_EQ(bar->progress(), got);
    }
}

TEST(StringsTable, TextsComeByKeyAndABrokenTableWarnsOnceAndGivesFallbacks)
{
    TestSupport::TempFolder folder;
    // The "count" entry is a number and not a text; looking it up has to give the fallback, and it
    // causes no warning.
    std::ofstream(folder / "Main.json") << R"({"save": "Save preset", "count": 3})";
    // Cut off in the middle, so the file does not parse as JSON.
    std::ofstream(folder / "Broken.json") << R"({"save": )";
    StringsTable strings({folder.Path()});
    std::vector<std::string> warnings;
    strings.setWarning([&](const std::string& line) { warnings.push_back(line); });
    // The order of choice is the table's text, then the fallback, then the key itself when the
    // fallback is empty: "load" in Main gives "Load" with a fallback and "load" without one.
    const struct {
        const char* key;
        const char* table;
        const char* fallback;
        const char* expected;
    } cases[] = {
        {"save", "Main", "", "Save preset"}, {"load", "Main", "Load", "Load"},   {"load", "Main", "", "load"},
        {"count", "Main", "3?", "3?"},       {"save", "Broken", "Save", "Save"}, {"save", "Broken", "", "save"},
        {"save", "Missing", "Save", "Save"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strings.localizedString(c.key, c.table, c.fallback), c.expected) << c.key << " in " << c.table;
    // The broken table is asked twice but warns once. A table with no file gives its fallback
    // without any warning.
    EXPECT_EQ(warnings, std::vector<std::string>{"Broken.json: not a table of strings; showing the fallbacks"});
}

TEST(Application, AMemoryWarningReachesEveryWindowsControllersAndTheLifecycleIsPosted)
{
    Platform::NotificationCenter notices;
    std::vector<std::string> posted;
    auto observer = notices.AddObserver("", [&](const Platform::Notification& n) { posted.push_back(n.name); });
    auto& app = Application::shared();
    // The shared application is given the address of a local object, so it has to be cleared
    // before this test returns.
    app.setNotificationCenter(&notices);
    TestSupport::UI::Host host("phone");
    auto root = std::make_shared<ViewController>();
    auto offscreen = std::make_shared<ViewController>();
    root->addChildViewController(offscreen);
    // Asking for the view loads it, but the test does not put it on screen. That gives the memory
    // warning a view it can drop, while the root's view is in the window and must stay.
    offscreen->view();
    host.setRoot(root);
    app.addWindow(host.windowPtr());
    // Counts the windows of the shared application, so it holds only if no other test leaves one
    // behind.
    EXPECT_EQ(app.windows().size(), 1u);

    app.didFinishLaunching();
    app.willResignActive();
    app.didEnterBackground();
    app.willEnterForeground();
    app.didBecomeActive();
    app.sendMemoryWarning();
    EXPECT_FALSE(offscreen->isViewLoaded());
    EXPECT_TRUE(root->isViewLoaded());
    app.willTerminate();
    // Compares the full list, which checks the order as well and shows that no notice is posted
    // twice.
    EXPECT_EQ(posted, (std::vector<std::string>{
                          Application::kDidFinishLaunchingNotice, Application::kWillResignActiveNotice,
                          Application::kDidEnterBackgroundNotice, Application::kWillEnterForegroundNotice,
                          Application::kDidBecomeActiveNotice, Application::kDidReceiveMemoryWarningNotice,
                          Application::kWillTerminateNotice}));
    app.removeWindow(&host.window());
    EXPECT_TRUE(app.windows().empty());
    app.setNotificationCenter(nullptr);
}

namespace {

struct WebLog : WebViewDelegate {
    std::vector<std::string> calls;
    bool shouldStartLoadWithRequest(WebView&, const std::string& url) override
    {
        calls.push_back("should " + url);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        return url.rfind("https://", 0) == 0;
    }
    void webViewDidStartLoad(WebView&) override { calls.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { calls.push_back("finish"); }
    void didFailLoadWithError(WebView&, const std::string& error) override { calls.push_back("fail " + error); }
};

} // namespace

TEST(RecordingWebView, ItAsksBeforeEachLoadAndReportsHowItEnds)
{
    Platform::VirtualClock clock;
    auto log = std::make_shared<WebLog>();
    auto web = std::make_shared<RecordingWebView>();
    web->setDelegate(log);
    web->loadRequest("https://example.org/news");
    web->finishLoad();
    // Refused by the delegate: it is asked, but no start, finish or failure follows.
    web->loadRequest("file:///etc/passwd");
    web->loadRequest("https://example.org/manual", 2.5);
    web->failLoad("offline");
    EXPECT_TRUE(web->canGoBack());
    // Going back asks the delegate again and then starts the news page. The refused address is not
    // a step in the history.
    web->goBack();
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"should https://example.org/news", "start", "finish",
                                        "should file:///etc/passwd", "should https://example.org/manual", "start",
                                        "fail offline", "should https://example.org/news", "start"}));
    // Requests are recorded even when refused, with their time-out; 60 is used where none was
    // given.
    EXPECT_EQ(web->calls(), (std::vector<std::string>{"load https://example.org/news 60", "load file:///etc/passwd 60",
                                                      "load https://example.org/manual 2.5", "back"}));
    // Nothing has ended the load that going back began.
    EXPECT_TRUE(web->isLoading());
}

TEST(RecordingWebView, ALoadNotEndedWithinItsTimeOutFailsOnceAndAnEndedOneNever)
{
    // The web view is never handed this clock, yet the advances below run its time-out.
    Platform::VirtualClock clock;
    auto log = std::make_shared<WebLog>();
    auto web = std::make_shared<RecordingWebView>();
    web->setDelegate(log);
    web->loadRequest("https://example.org/slow", 1.0);
    clock.advance(0.9);
    EXPECT_EQ(log->calls.back(), "start");
    clock.advance(0.2);
    EXPECT_EQ(log->calls.back(), std::string("fail ") + WebView::kTimedOutError);
    EXPECT_FALSE(web->isLoading());

    // Finished, stopped or replaced in time: no late failure.
    log->calls.clear();
    web->loadRequest("https://example.org/fast", 1.0);
    web->finishLoad();
    web->loadRequest("https://example.org/stopped", 1.0);
    web->stopLoading();
    web->loadRequest("https://example.org/first", 1.0);
    // The first load is replaced after 0.6 s. At 1.2 s its limit has passed, but the second has
    // run for just 0.6 s, so no failure is due. Another 0.5 s brings the second to 1.1 s, over its
    // own limit.
    clock.advance(0.6);
    web->loadRequest("https://example.org/second", 1.0);
    clock.advance(0.6);
    EXPECT_EQ(std::count(log->calls.begin(), log->calls.end(), std::string("fail ") + WebView::kTimedOutError), 0);
    clock.advance(0.5);
    EXPECT_EQ(log->calls.back(), std::string("fail ") + WebView::kTimedOutError);
}

TEST(RecordingWebView, ScriptsAnswerLaterInTheOrderAskedAndNeverForAReplacedPageOrAGoneView)
{
    Platform::VirtualClock clock;
    auto web = std::make_shared<RecordingWebView>();
    // Maps a script's text to its answer, either a value or an error. A script that is not listed,
    // such as "1 + 1", is answered with the unknown-script error.
    web->setScriptAnswers({{"document.title", {"Manual", std::nullopt}},
                           {"boom()", ScriptResult::failure("ReferenceError: Can't find variable: boom")}});
    std::vector<std::string> answers;
    const auto keep = [&answers](const ScriptResult& r) { answers.push_back(r.error ? "error " + *r.error : r.value); };
    web->loadRequest("https://example.org/manual");
    web->evaluateScript("document.title", keep);
    web->evaluateScript("boom()", keep);
    web->evaluateScript("1 + 1", keep);
    // Callers may rely on the callback not running inside evaluateScript; the answers come when
    // the clock runs its pending work.
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    clock.runPending();
    EXPECT_EQ(answers, (std::vector<std::string>{"Manual", "error ReferenceError: Can't find variable: boom",
                                                 std::string("error ") + RecordingWebView::kUnknownScriptError}));
    EXPECT_EQ(web->calls().back(), "eval 1 + 1");

    answers.clear();
    web->evaluateScript("document.title", keep);
    // Loading another page drops the answer still owed to the first one.
    web->loadRequest("https://example.org/other");
    web->evaluateScript("document.title", keep);
    // Releases the test's reference while a second answer is pending. Neither callback may run
    // afterwards.
    web.reset();
    clock.runPending();
    EXPECT_TRUE(answers.empty());
}

TEST(WebView, LayoutsAndScreensGetTheInstalledKindAndTheRecordingOneWithout)
{
    struct Installed : RecordingWebView {
        std::string className() const override { return "InstalledWebView"; }
    };
    // The standard classes are registered before the factory is installed, yet create() later
    // returns the installed kind. The factory is therefore looked up at creation and not at
    // registration.
    registerStandardClasses(ClassRegistry::shared());
    EXPECT_EQ(WebView::make()->className(), "RecordingWebView");
    WebView::installFactory([] { return std::make_shared<Installed>(); });
    EXPECT_EQ(WebView::make()->className(), "InstalledWebView");
    const auto made = ClassRegistry::shared().create("WebView");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), "InstalledWebView");
    // A null factory brings back the recording view, which later tests in the same process may
    // expect.
    WebView::installFactory(nullptr);
    EXPECT_EQ(ClassRegistry::shared().create("WebView")->className(), "RecordingWebView");
}
