#pragma once
// The maker's news: fetched once a run from the request router, the last good answer kept
// in the Caches folder as "lastnews.xml", listed five seconds after it arrives without the
// advisories the user dismissed (their texts kept in "closednews.xml", so a dismissal
// lasts). Each row has a link button and a close button. Main thread.

#include "MTK/GlobalMenu/NewsItemData.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Views/ViewController.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class GlobalMenuViewController;

namespace Platform::UI {
class Control;
}

struct GlobalMenuNewsSetup {
    std::optional<std::string> newsUrl; // the router's news address; none: nothing is asked
    std::filesystem::path caches;
    // Opens an address outside the program, through the desktop's allow-list.
    std::function<bool(const std::string& url)> openUrl;
    double requestTimeoutSeconds = 15;
    double listingDelaySeconds = 5;
    std::size_t answerCap = 1 << 20; // a few advisories weigh a few kilobytes
};

class GlobalMenuNewsViewController final : public Platform::UI::ViewController,
                                           public Platform::UI::TableViewDataSource,
                                           public Platform::UI::TableViewDelegate {
public:
    static constexpr const char* kLastNews = "lastnews.xml";
    static constexpr const char* kClosedNews = "closednews.xml";

    GlobalMenuNewsViewController(GlobalMenuNewsSetup setup, Platform::HttpClient& http, GlobalMenuViewController& menu);
    ~GlobalMenuNewsViewController() override;
    std::string className() const override { return "GlobalMenuNewsViewController"; }

    // Asks for the news; only the first call of a run does anything.
    void doCheckNews();
    bool newsFetched() const { return newsFetched_; }
    int getNumberOfNews() const { return static_cast<int>(tableData_.size()); }
    const std::vector<NewsItemData>& tableData() const { return tableData_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(Platform::UI::TableView&, int section) override;
    std::shared_ptr<Platform::UI::TableViewCell> cellForRowAtIndexPath(Platform::UI::TableView& table,
                                                                       Platform::UI::IndexPath path) override;
    std::optional<float> heightForRowAtIndexPath(Platform::UI::TableView&, Platform::UI::IndexPath) override;

    void leftButtonPressed(Platform::UI::Control* sender);
    void rightButtonPressed(Platform::UI::Control* sender);
    void reactToAction(const std::string& action);
    const std::shared_ptr<Platform::UI::TableView>& table() const { return table_; }

private:
    void answered(const Platform::HttpResponse& response);
    void parseStoredMessages();
    void unrollNextMessage();
    void parseMessage(const std::string& raw, int index, const std::string& closed);
    void removeMessageFromCache(int tag);
    void listChanged();
    std::string readCache(const char* name) const;

    GlobalMenuNewsSetup setup_;
    Platform::HttpClient& http_;
    GlobalMenuViewController& menu_;
    bool newsFetched_ = false;
    Platform::TransferId request_ = 0;
    std::vector<std::string> messagesQueue_;
    std::vector<NewsItemData> tableData_;
    std::shared_ptr<Platform::UI::TableView> table_;
    Platform::Timer unrollTimer_;
};
