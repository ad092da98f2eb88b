// The support report, handed to a recorded xdg-email.

#include "Application/Sources/Sharing/MailReporter.h"

#include "Platform/RunLoop/VirtualClock.h"
#include "Support/Net/PumpMainLoop.h"
#include "Support/Net/RecordingCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class MailReporterTest : public ::testing::Test {
protected:
    std::vector<Platform::Alert> reportAndWait()
    {
        MailReporter::generateReport(composer_, *defaults_, facts_, alerts_);
        TestSupport::PumpFor(clock_, 300ms);
        return sink_.Shown();
    }

    Platform::VirtualClock clock_;
    std::unique_ptr<Platform::UserDefaults> defaults_ = Platform::UserDefaults::InMemory();
    ReportFacts facts_{"com.example.tonewell", "2.1", "417", "5B1C-UUID", "Machine: x86_64\nAudio: 48000 Hz\n"};
    Platform::MailComposer composer_;
    Platform::HeadlessAlertSink sink_;
    UXDeferredAlert alerts_{sink_};
};

TEST_F(MailReporterTest, TheReportGoesToTheSupportAddressAloneWithTheSevenLines)
{
    defaults_->SetString("supportAddress", "support@example.org");
    for (const char* stored : {"", "Ada"}) {
        defaults_->SetString("username", stored);
        const std::string name = *stored != '\0' ? stored : "Anonymous";
        TestSupport::RecordingCommand mail("xdg-email", 0);
        const auto shown = reportAndWait();
        ASSERT_TRUE(mail.ran());
        const std::vector<std::string> expected = {
            "--utf8",
            "--subject",
            "Support request for " + name,
            "--body",
            "Support,\n\n\n\n----------------------\nSystem parameters\nUser: " + name +
                "\nProduct code: com.example.tonewell\nProduct version: 2.1\nProduct build: 417\nUUID: "
                "5B1C-UUID\nMachine: x86_64\nAudio: 48000 Hz\n",
            "support@example.org"};
        EXPECT_EQ(mail.arguments(), expected);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, "Your report has been handed to your mail program.");
        sink_.Clear();
    }
}

TEST_F(MailReporterTest, WithoutAnAddressOrAMailProgramNothingOpens)
{
    {
        TestSupport::RecordingCommand mail("xdg-email", 0);
        const auto shown = reportAndWait();
        EXPECT_FALSE(mail.ran());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, "This service is not set up in this build.");
    }
    sink_.Clear();
    defaults_->SetString("supportAddress", "support@example.org");
    const auto missing = TestSupport::RecordingCommand::Missing();
    EXPECT_TRUE(reportAndWait().empty());
}

} // namespace
