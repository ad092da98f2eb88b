/*
 * Checks typing, pasting, focus and the keyboard for a one-line field and a multi-line text view.
 * The scene puts a field in a phone window, gives it a delegate that logs questions and limits the
 * length, and records keyboard notices with the clock's time. Text reaches a view through the
 * window, which passes it to whatever has focus, so tests tap or focus first. Expected results are
 * compared with the log of questions as well as with the text, because a refused change must still
 * have been asked.
 */
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Views/KeyboardNotice.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// Keeps names to at most 20 bytes and writes down what it is asked.
class NameFilter : public TextFieldDelegate {
public:
    std::vector<std::string> calls;
    // Tests flip these to have the delegate refuse; by default return is refused and ending is
    // allowed.
    bool allowReturn = false, allowEnd = true;
    bool textFieldShouldBeginEditing(TextField&) override { return log("shouldBegin"), true; }
    void textFieldDidBeginEditing(TextField&) override { log("didBegin"); }
    bool shouldChangeCharactersInRange(TextField& field, TextRange range, const std::string& text) override
    {
        log("shouldChange " + std::to_string(range.location) + "," + std::to_string(range.length) + " \"" + text +
            "\"");
        // The length after the change: what is there, less the replaced part, plus the new text.
        // With 20 bytes present, typing one more gives 21 and is refused, while deleting one gives
        // 19 and passes.
        return field.text().size() - range.length + text.size() <= 20;
    }
    bool textFieldShouldReturn(TextField&) override { return log("shouldReturn"), allowReturn; }
    bool textFieldShouldEndEditing(TextField&) override { return log("shouldEnd"), allowEnd; }
    void textFieldDidEndEditing(TextField&) override { log("didEnd"); }

private:
    void log(const std::string& call) { calls.push_back(call); }
};

// A portrait phone with a field at (20, 100), its keyboard notices written down with their
// times.
struct FieldScene {
    // Declared before the host, which is given its address. Members are destroyed in reverse
    // order, so the host goes first.
    Platform::NotificationCenter notices;
    TestSupport::UI::Host host{"phone", &notices};
    std::shared_ptr<TextField> field = TextField::make(Rect(20, 100, 280, 31));
    std::shared_ptr<NameFilter> filter = std::make_shared<NameFilter>();
    struct Seen {
        std::string name;
        double at;
        KeyboardNotice notice;
    };
    std::vector<Seen> seen;
    // Declared last, and so destroyed first: its callback uses the host and the list above.
    Platform::NotificationObserver observer = notices.AddObserver("", [this](const Platform::Notification& n) {
        // The name is tested before the cast, since any_cast throws when a notice carries another
        // type.
        if (n.name.rfind("Keyboard", 0) == 0)
            seen.push_back({n.name, host.clock().now(), std::any_cast<KeyboardNotice>(n.userInfo)});
    });

    FieldScene()
    {
        field->setDelegate(filter);
        host.window().addSubview(field);
    }
};

} // namespace

TEST(TextField, FocusingBringsTheKeyboardWithItsNoticesAndResigningTakesItAway)
{
    FieldScene s;
    s.host.tap({100, 115});
    const double tapped = s.host.clock().now();
    ASSERT_TRUE(s.field->isEditing());
    EXPECT_TRUE(s.field->isFirstResponder());
    ASSERT_EQ(s.seen.size(), 1u);
    EXPECT_EQ(s.seen[0].name, "KeyboardWillShow");
    // The screen is 568 high and the keyboard 216, so it ends at y = 352 after starting just below
    // the screen.
    EXPECT_EQ(s.seen[0].notice.frameEnd, Rect(0, 568 - 216, 320, 216));
    EXPECT_EQ(s.seen[0].notice.frameBegin, Rect(0, 568, 320, 216));
    EXPECT_EQ(s.seen[0].notice.duration, 0.25);
    // Stops at 0.24 s, before the 0.25 s animation is over, then passes it. The did-show notice
    // must carry the moment the animation ended and not the moment the clock stopped.
    s.host.advance(0.24);
    EXPECT_EQ(s.seen.size(), 1u);
    s.host.advance(0.02);
    ASSERT_EQ(s.seen.size(), 2u);
    EXPECT_EQ(s.seen[1].name, "KeyboardDidShow");
    EXPECT_NEAR(s.seen[1].at - tapped, 0.25, 1e-9);

    s.filter->allowEnd = false;
    EXPECT_FALSE(s.field->resignFirstResponder());
    EXPECT_TRUE(s.field->isEditing());
    s.filter->allowEnd = true;
    // Clears the notices but not the delegate's log, which the last expectation reads from the
    // start.
    s.seen.clear();
    const double resigned = s.host.clock().now();
    EXPECT_TRUE(s.field->resignFirstResponder());
    EXPECT_FALSE(s.field->isEditing());
    s.host.advance(0.3);
    ASSERT_EQ(s.seen.size(), 2u);
    EXPECT_EQ(s.seen[0].name, "KeyboardWillHide");
    EXPECT_EQ(s.seen[0].notice.frameBegin, Rect(0, 568 - 216, 320, 216));
    EXPECT_EQ(s.seen[1].name, "KeyboardDidHide");
    EXPECT_NEAR(s.seen[1].at - resigned, 0.25, 1e-9);
    // "shouldEnd" appears twice because the first attempt to resign was refused; the end is
    // reported once.
    EXPECT_EQ(s.filter->calls,
              (std::vector<std::string>{"shouldBegin", "didBegin", "shouldEnd", "shouldEnd", "didEnd"}));
}

TEST(TextField, EveryChangeAsksTheDelegateAndAFilterRefusesThe21stCharacter)
{
    FieldScene s;
    ASSERT_TRUE(s.field->becomeFirstResponder());
    s.filter->calls.clear();
    auto& w = s.host.window();
    w.insertText("abcdefghijklmnopqrs");
    w.insertText("t");
    EXPECT_EQ(s.field->text(), "abcdefghijklmnopqrst");
    w.insertText("u");
    EXPECT_EQ(s.field->text(), "abcdefghijklmnopqrst");
    // Location 20 and length 0 is an insertion at the end. Deleting backward asks about location
    // 19, length 1, with an empty text.
    EXPECT_EQ(s.filter->calls.back(), "shouldChange 20,0 \"u\"");
    w.deleteBackward();
    EXPECT_EQ(s.filter->calls.back(), "shouldChange 19,1 \"\"");
    EXPECT_EQ(s.field->text(), "abcdefghijklmnopqrs");

    // The caret decides where typing lands; paste goes through the same question.
    s.field->setText("Clean");
    s.field->setCaret(0);
    Pasteboard::general().setString("Big ");
    s.field->paste();
    EXPECT_EQ(s.field->text(), "Big Clean");
    EXPECT_EQ(s.filter->calls.back(), "shouldChange 0,0 \"Big \"");
    // The caret moves behind the four pasted bytes.
    EXPECT_EQ(s.field->caret(), 4u);
    // 9 + 30 = 39 bytes is over the limit, so the paste is refused as a whole and not cut to fit.
    Pasteboard::general().setString(std::string(30, 'x'));
    s.field->paste();
    EXPECT_EQ(s.field->text(), "Big Clean");

    // Return asks should-return; the delegate decides, so the field keeps the keyboard.
    s.filter->calls.clear();
    w.pressReturn();
    EXPECT_EQ(s.filter->calls, std::vector<std::string>{"shouldReturn"});
    EXPECT_TRUE(s.field->isEditing());

    s.field->setSecureTextEntry(true);
    // One bullet for each of the nine characters of "Big Clean".
    EXPECT_EQ(s.field->displayedText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_FALSE(s.field->canPerformAction("copy:"));
    EXPECT_TRUE(s.field->canPerformAction("paste:"));
}

TEST(TextField, ATapPutsTheCaretAtTheNearestCharacterAndARefusedBeginKeepsTheKeyboardAway)
{
    FieldScene s;
    s.field->setText("Tone");
    const float before = s.field->font().widthOf("To");
    // The field starts at 20 and its text 4 further in. One point past the width of "To" is
    // nearest to the boundary after the second character.
    s.host.tap({20 + 4 + before + 1, 115});
    EXPECT_EQ(s.field->caret(), 2u);

    FieldScene refused;
    struct No : TextFieldDelegate {
        bool textFieldShouldBeginEditing(TextField&) override { return false; }
    };
    auto no = std::make_shared<No>();
    refused.field->setDelegate(no);
    refused.host.tap({100, 115});
    // Longer than the keyboard's 0.25 s animation, so a late notice would show up too.
    refused.host.advance(1);
    EXPECT_FALSE(refused.field->isEditing());
    EXPECT_TRUE(refused.seen.empty());
}

TEST(TextView, AnEditableViewTakesLinesOfTypingAndOneThatIsNotEditableOnlyShows)
{
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "read only");
        FieldScene s;
        auto notes = TextView::make(Rect(20, 200, 280, 100));
        notes->setEditable(editable);
        s.host.window().addSubview(notes);
        struct Limit : TextViewDelegate {
            int changes = 0;
            bool shouldChangeTextInRange(TextView& v, TextRange r, const std::string& t) override
            {
                // "Verse", a line break and "Chorus" make 5 + 1 + 6 = 12 bytes, exactly the limit,
                // so the "!" is refused.
                return v.text().size() - r.length + t.size() <= 12;
            }
            void textViewDidChange(TextView&) override { ++changes; }
        };
        auto limit = std::make_shared<Limit>();
        notes->setDelegate(limit);
        s.host.tap({100, 250});
        EXPECT_EQ(notes->isEditing(), editable);
        EXPECT_EQ(s.host.window().isKeyboardShown(), editable);
        auto& w = s.host.window();
        // In the read-only pass nothing has focus, since the scene's own field was never tapped,
        // and the typing has no effect.
        w.insertText("Verse");
        w.pressReturn();
        w.insertText("Chorus");
        w.insertText("!");
        EXPECT_EQ(notes->text(), editable ? "Verse\nChorus" : "");
        // Three accepted changes, with the line break counted as one of them. The refused "!" is
        // not reported as a change.
        EXPECT_EQ(limit->changes, editable ? 3 : 0);
        if (editable) {
            // Two lines of text plus 16 points of vertical padding.
            EXPECT_EQ(notes->contentSize().height, 2 * notes->font().lineHeight() + 16);
        }
    }
}
