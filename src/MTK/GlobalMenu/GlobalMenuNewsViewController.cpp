/*
 * Fetches an XML list of advisories, stores it on disk and lists it from there, so a fresh answer
 * and an old one take the same path. doCheckNews leads through answered to parseStoredMessages,
 * which queues the raw texts and starts a timer; unrollNextMessage then filters them into
 * tableData_. Closing a row appends its raw text to a second file, which the filter searches on
 * later runs. An advisory's position in the stored list, kept as the item's tag, links a row back
 * to its raw text.
 */
#include "MTK/GlobalMenu/GlobalMenuNewsViewController.h"

#include "MTK/GlobalMenu/GlobalMenuViewController.h"
#include "MTK/GlobalMenu/MenuTable.h"
#include "MTK/GlobalMenu/NewsCell.h"
#include "MTK/Nxux/CXXmlChunk.h"
#include "Platform/Folders/AtomicFile.h"
#include "Platform/Folders/RegularFile.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Control.h"

using namespace Platform::UI;

namespace {

// What the dismissed news may grow to before it is no longer read: years of advisories.
constexpr size_t kLargestCacheBytes = 4 << 20;

// Called from every constructor; the static local makes the registration run once per process.
void RegisterClass()
{
    static const bool registered = [] {
        auto& registry = ClassRegistry::shared();
        registry.defineClass("GlobalMenuNewsViewController", "ViewController");
        registry.addAction("GlobalMenuNewsViewController",
                           "leftButtonPressed:", &GlobalMenuNewsViewController::leftButtonPressed);
        registry.addAction("GlobalMenuNewsViewController",
                           "rightButtonPressed:", &GlobalMenuNewsViewController::rightButtonPressed);
        return true;
    }();
    (void)registered;
}

// The text with every byte that starts no valid UTF-8 sequence shown as U+FFFD: the
// server's texts go on screen, where only UTF-8 is drawn.
std::string ValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the sequence length; 0 marks a byte that cannot start one, such as a
        // stray continuation byte.
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The lead bytes C0 and C1 could only encode ASCII in overlong form, so they are refused.
        bool valid = length > 0 && i + length <= text.size() && !(length == 2 && c < 0xC2);
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Only one byte is skipped, so decoding picks up again at the next one: the bytes 41
            // C3 42 become "A", U+FFFD and "B".
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

std::string FieldOf(const CXText::XmlChunk& advisory, const char* name)
{
    return ValidUtf8(advisory.chunkOf(name).pureNSString());
}

// The advisories' raw texts, in order.
std::vector<std::string> Advisories(const std::string& news)
{
    // The order matters: an index into this vector is what the items store as their tag.
    std::vector<std::string> raws;
    CXText::XmlChunkEnumerator list;
    list.copy(CXText::XmlChunk(news).chunkOf("advisories"));
    list.start("advisory");
    CXText::XmlChunk content;
    while (list.next(&content, nullptr))
        raws.emplace_back(content.view());
    return raws;
}

// An answer is news when it holds the element "advisories", even an empty one.
bool IsNews(const std::string& body)
{
    const CXText::XmlChunk name(std::string_view("advisories"));
    return CXText::XmlChunk(body).get_name_index(&name, nullptr, nullptr);
}

} // namespace

GlobalMenuNewsViewController::GlobalMenuNewsViewController(GlobalMenuNewsSetup setup, Platform::HttpClient& http,
                                                           GlobalMenuViewController& menu)
    : setup_(std::move(setup)), http_(http), menu_(menu)
{
    RegisterClass();
    setTitle("News");
}

// A request still running is cancelled; 0 means that none is.
GlobalMenuNewsViewController::~GlobalMenuNewsViewController()
{
    if (request_ != 0)
        http_.cancel(request_);
}

void GlobalMenuNewsViewController::doCheckNews()
{
    if (newsFetched_)
        return;
    // Set before the outcome is known, so a failed request is not repeated by this object.
    newsFetched_ = true;
    if (!setup_.newsUrl) {
        // Nothing to ask in this build: what an earlier run kept is still news.
        parseStoredMessages();
        return;
    }
    Platform::HttpRequest request;
    request.url = *setup_.newsUrl;
    request.timeoutSeconds = setup_.requestTimeoutSeconds;
    request.bodyCap = setup_.answerCap;
    // Neither a proxy nor the server may answer from a cache.
    request.headers = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    // The answer may come after the page is gone, so the callback checks this before touching
    // members. It requires a page already owned by a shared_ptr.
    const std::weak_ptr<Responder> weak = weak_from_this();
    request_ = http_.send(std::move(request), [this, weak](const Platform::HttpResponse& response) {
        if (!weak.lock())
            return;
        // Cleared first, so the destructor does not cancel a finished transfer.
        request_ = 0;
        answered(response);
    });
}

void GlobalMenuNewsViewController::answered(const Platform::HttpResponse& response)
{
    // Only news replaces the news kept: an error page or a failed request keeps the last
    // good answer, which is listed instead.
    if (response.ok && response.status == 200 && IsNews(response.body))
        Platform::WriteFileAtomically(setup_.caches / kLastNews, response.body);
    // Reads the file back, so it must follow the write above.
    parseStoredMessages();
}

// A missing, unreadable or oversized file reads as empty text, which means no advisories or no
// dismissals.
std::string GlobalMenuNewsViewController::readCache(const char* name) const
{
    std::string text, reason;
    if (Platform::ReadRegularFile(setup_.caches / name, kLargestCacheBytes, text, reason) !=
        Platform::RegularFileRead::Read)
        return {};
    return text;
}

void GlobalMenuNewsViewController::parseStoredMessages()
{
    for (auto& raw : Advisories(readCache(kLastNews)))
        messagesQueue_.push_back(std::move(raw));
    unrollTimer_.start(setup_.listingDelaySeconds, false, [this] { unrollNextMessage(); });
}

void GlobalMenuNewsViewController::unrollNextMessage()
{
    // Read once for the whole batch.
    const std::string closed = readCache(kClosedNews);
    for (size_t i = 0; i < messagesQueue_.size(); ++i)
        parseMessage(messagesQueue_[i], static_cast<int>(i), closed);
    messagesQueue_.clear();
    listChanged();
}

// Adds one row unless the advisory has no message or was dismissed. With three advisories and the
// second dismissed, rows 0 and 1 carry the tags 0 and 2.
void GlobalMenuNewsViewController::parseMessage(const std::string& raw, int index, const std::string& closed)
{
    const CXText::XmlChunk advisory(raw);
    NewsItemData item;
    item.message = FieldOf(advisory, "message");
    // A dismissal is matched by the advisory's exact raw text, so a reworded one is listed again.
    // An empty text would be found in any string, hence the guard.
    if (item.message.empty() || (!raw.empty() && closed.find(raw) != std::string::npos))
        return;
    item.title = FieldOf(advisory, "title");
    // Taken without the UTF-8 repair, since it is an action to carry out and not text to show.
    item.action = advisory.chunkOf("url").pureNSString();
    item.urlMessage = FieldOf(advisory, "urlbutton");
    item.closeMessage = FieldOf(advisory, "closebutton");
    item.tag = index;
    tableData_.push_back(std::move(item));
}

void GlobalMenuNewsViewController::listChanged()
{
    // The news can arrive before the view is loaded; the menu is told the count either way.
    if (table_)
        table_->reloadData();
    menu_.newsUpdated(getNumberOfNews());
}

void GlobalMenuNewsViewController::viewDidLoad()
{
    table_ = MenuTable::Make(*view());
    const auto self = std::static_pointer_cast<GlobalMenuNewsViewController>(shared_from_this());
    table_->setDataSource(self);
    table_->setDelegate(self);
}

void GlobalMenuNewsViewController::viewWillAppear(bool)
{
    if (table_)
        table_->reloadData();
}

int GlobalMenuNewsViewController::numberOfRowsInSection(TableView&, int) { return getNumberOfNews(); }

std::optional<float> GlobalMenuNewsViewController::heightForRowAtIndexPath(TableView&, IndexPath)
{
    return NewsCell::kRowHeight;
}

std::shared_ptr<TableViewCell> GlobalMenuNewsViewController::cellForRowAtIndexPath(TableView& table, IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<NewsCell>(table.dequeueReusableCell(NewsCell::kReuseIdentifier));
    if (!cell)
        cell = NewsCell::make(shared_from_this());
    // The row number is passed on each show because a reused cell may have served another row.
    cell->show(tableData_.at(static_cast<size_t>(path.row)), path.row);
    return cell;
}

// The sender's tag is a row of tableData_, unlike the item's own tag, and is checked against the
// current list before use.
void GlobalMenuNewsViewController::leftButtonPressed(Control* sender)
{
    if (!sender || sender->tag() < 0 || sender->tag() >= getNumberOfNews())
        return;
    // The action may close the menu: it runs on a copy.
    const std::string action = tableData_[static_cast<size_t>(sender->tag())].action;
    reactToAction(action);
}

// The fixed words are handled here; any other text is passed to openUrl as an address, if that
// function is set.
void GlobalMenuNewsViewController::reactToAction(const std::string& action)
{
    if (action == "OPENTOOLS") {
        menu_.displaySettings();
    } else if (action == "OPENQUICKUSERMANUAL") {
        menu_.display();
        menu_.loadQuickStartPage();
    } else if (action == "OPENGMSONGBROWSER") {
        // The song browser is no page of this program.
    } else if (setup_.openUrl) {
        setup_.openUrl(action);
    }
}

void GlobalMenuNewsViewController::rightButtonPressed(Control* sender)
{
    if (!sender || sender->tag() < 0 || sender->tag() >= getNumberOfNews())
        return;
    const auto row = tableData_.begin() + sender->tag();
    // Must come before the erase, which invalidates the iterator that the tag is read through.
    removeMessageFromCache(row->tag);
    tableData_.erase(row);
    listChanged();
}

// The raw text is looked up again in the stored news. If the tag no longer fits that list, nothing
// is recorded and the row is gone only from the current list.
void GlobalMenuNewsViewController::removeMessageFromCache(int tag)
{
    const std::vector<std::string> raws = Advisories(readCache(kLastNews));
    if (tag < 0 || static_cast<size_t>(tag) >= raws.size())
        return;
    // The file is rewritten with the new text at its end. No separator is needed, as the filter
    // searches for substrings.
    Platform::WriteFileAtomically(setup_.caches / kClosedNews, readCache(kClosedNews) + raws[static_cast<size_t>(tag)]);
}
