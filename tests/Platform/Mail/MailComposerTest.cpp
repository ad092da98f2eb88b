// Mail handed to a recorded xdg-email: what it is given, and what its exit status means.

#include "Platform/Mail/MailComposer.h"

#include "Support/Net/PumpMainLoop.h"
#include "Support/Net/RecordingCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using Platform::MailComposer;
using Platform::MailMessage;
using Platform::MailOutcome;
using TestSupport::RecordingCommand;

// The outcome stays empty until the callback has run, which is how Compose tells waiting from
// done.
struct Result {
    std::optional<MailOutcome> outcome;
    std::string reason;
};

class MailComposerTest : public ::testing::Test {
protected:
    // The callback writes to a local by reference, so the main loop is pumped until the outcome
    // arrives and the local is not left before that. The composer is a temporary that is gone
    // before the pumping starts, so a late answer must not depend on it.
    Result Compose(const MailMessage& message)
    {
        Result result;
        MailComposer().compose(message, [&](MailOutcome outcome, const std::string& reason) {
            result.outcome = outcome;
            result.reason = reason;
        });
        EXPECT_TRUE(TestSupport::PumpUntil(clock_, [&] { return result.outcome.has_value(); }));
        return result;
    }

    // Rewrites the attachment on each call. The stream is a temporary, closed at the end of its
    // statement, so the file is complete before its path is used.
    MailMessage Message()
    {
        std::ofstream(files_ / "preset.tw") << "<preset/>";
        return {"My rig — crunch", {"friend@example.org"}, "Line one\nLine two", {{files_ / "preset.tw", {}, {}}}};
    }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder files_;
};

TEST_F(MailComposerTest, TheMailProgramGetsEveryPartOfTheMessage)
{
    RecordingCommand email("xdg-email", 0);
    EXPECT_TRUE(MailComposer().canSendMail());
    auto message = Message();
    // The same file goes in a second time, now under a display name, which has to reach the mail
    // program as the name of a real file.
    message.attachments.push_back({files_ / "preset.tw", "Crunch Lead.tw", "application/xml"});
    const Result result = Compose(message);
    EXPECT_EQ(result.outcome, MailOutcome::HandedOver) << result.reason;

    const auto arguments = email.arguments();
    // Gives the argument after the first occurrence of the option, or "(none)" if the option is
    // absent or last. For "--attach" that is the first attachment, so the second is looked up by
    // its ending below.
    const auto after = [&](const std::string& option) {
        const auto it = std::find(arguments.begin(), arguments.end(), option);
        return it != arguments.end() && it + 1 != arguments.end() ? *(it + 1) : std::string("(none)");
    };
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--utf8"), arguments.end());
    EXPECT_EQ(after("--subject"), "My rig — crunch");
    EXPECT_EQ(after("--body"), "Line one\nLine two");
    EXPECT_EQ(after("--attach"), (files_ / "preset.tw").string());
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--attach"), 2);
    const auto renamed = std::find_if(arguments.begin(), arguments.end(), [](const std::string& a) {
        // "Crunch Lead.tw" has 14 characters; a longer argument means a path stands in front of
        // the name.
        return a.size() > 14 && a.substr(a.size() - 14) == "Crunch Lead.tw";
    });
    ASSERT_NE(renamed, arguments.end());
    EXPECT_TRUE(std::filesystem::exists(*renamed));
    // The renamed copy outlives the hand-over, because the mail program may still be reading it,
    // so the test removes its folder itself.
    std::filesystem::remove_all(std::filesystem::path(*renamed).parent_path());
    EXPECT_EQ(arguments.back(), "friend@example.org");
}

TEST_F(MailComposerTest, OnlyAZeroExitIsAHandOver)
{
    // The program runs but exits with 4, and the reason must carry that number.
    RecordingCommand email("xdg-email", 4);
    const Result result = Compose(Message());
    EXPECT_EQ(result.outcome, MailOutcome::Failed);
    EXPECT_NE(result.reason.find("4"), std::string::npos) << result.reason;
}

TEST_F(MailComposerTest, RefusedMessagesNeverReachTheMailProgram)
{
    RecordingCommand email("xdg-email", 0);
    auto optionLike = Message();
    // On a command line this recipient would be taken for an option.
    optionLike.recipients = {"--utf8"};
    auto missingFile = Message();
    missingFile.attachments = {{files_ / "nowhere.tw", {}, {}}};
    auto climbingName = Message();
    // Used as a file name, this would put the copy outside its own folder.
    climbingName.attachments[0].name = "../../etc/x";
    for (const MailMessage& message : {optionLike, missingFile, climbingName}) {
        const Result result = Compose(message);
        EXPECT_EQ(result.outcome, MailOutcome::Failed);
        EXPECT_FALSE(result.reason.empty());
    }
    // One recorder spans all three messages, so a single launch for any of them fails here.
    EXPECT_FALSE(email.ran());
}

TEST_F(MailComposerTest, WithoutXdgEmailNothingCanBeSent)
{
    const auto missing = RecordingCommand::Missing();
    EXPECT_FALSE(MailComposer().canSendMail());
    // The failure still comes through the callback, otherwise the wait in Compose would not end
    // well.
    EXPECT_EQ(Compose(Message()).outcome, MailOutcome::Failed);
}

} // namespace
