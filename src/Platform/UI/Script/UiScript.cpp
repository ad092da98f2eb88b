/*
 * Turns script text into a list of steps, one line at a time. Each line is split into words, the
 * first word picks the command, and the helpers check and convert the rest. The first bad line
 * ends the parse and drops the steps already read, so a caller gets a whole script or nothing.
 */
#include "Platform/UI/Script/UiScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Platform::UI {

namespace {

// The whole word must be a finite number. "3x" fails because reading stops before the end, "1e999"
// because it is out of range, and "inf" and "nan" parse but fail isfinite. A leading plus is
// refused too, since from_chars does not take one.
bool number(const std::string& word, double& value)
{
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && p == end && std::isfinite(value);
}

bool orientationNamed(const std::string& name, InterfaceOrientation& o)
{
    if (name == "portrait")
        o = InterfaceOrientation::Portrait;
    else if (name == "upside-down")
        o = InterfaceOrientation::PortraitUpsideDown;
    else if (name == "landscape-left")
        o = InterfaceOrientation::LandscapeLeft;
    else if (name == "landscape-right")
        o = InterfaceOrientation::LandscapeRight;
    else
        return false;
    return true;
}

// Reads the line's numbers after the command; false when there are not exactly
// `least`..`most` of them or one is not a number.
bool numbers(const std::vector<std::string>& words, std::size_t least, std::size_t most, std::vector<double>& out)
{
    // words must hold at least the command, or the subtraction would wrap round; parse skips blank
    // lines before it gets here.
    const std::size_t count = words.size() - 1;
    if (count < least || count > most)
        return false;
    // The size of out tells the caller whether an optional number was given, as drag does with its
    // fifth.
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!number(words[i + 1], out[i]))
            return false;
    return true;
}

} // namespace

std::vector<UiScriptStep> UiScript::parse(const std::string& text, std::string& error)
{
    std::vector<UiScriptStep> steps;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // error is written only here. A script of nothing but comments also gives an empty list, but
    // leaves error as the caller had it.
    auto fail = [&](const std::string& why) {
        error = std::to_string(lineNumber) + ": " + why;
        steps.clear();
        return steps;
    };
    while (std::getline(lines, line)) {
        // Skipped lines count too, so the number in an error matches the line in the text.
        ++lineNumber;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        // Splitting drops leading blanks and a trailing carriage return, so an indented # still
        // starts a comment. A # after a command is an ordinary word: "tap 1 2 # x" fails for
        // having too many.
        if (words.empty() || words[0][0] == '#')
            continue;
        UiScriptStep step{};
        step.line = lineNumber;
        const std::string& command = words[0];
        std::vector<double> n;
        if (command == "wait") {
            // n[0] may be read only once numbers has succeeded, hence the order of the tests. A
            // wait of 0 is allowed, while a drag of 0 seconds is not.
            if (!numbers(words, 1, 1, n) || n[0] < 0)
                return fail("wait takes a number of seconds");
            step.kind = UiScriptStep::Kind::Wait;
            step.seconds = n[0];
        } else if (command == "tap") {
            if (!numbers(words, 2, 2, n))
                return fail("tap takes X Y");
            step.kind = UiScriptStep::Kind::Tap;
            // Both ends are set because the player lifts the touch at step.to.
            step.from = step.to = {static_cast<float>(n[0]), static_cast<float>(n[1])};
            step.seconds = kTapSeconds;
        } else if (command == "drag") {
            if (!numbers(words, 4, 5, n) || (n.size() == 5 && n[4] <= 0))
                return fail("drag takes X1 Y1 X2 Y2 and, if wanted, a positive number of seconds");
            step.kind = UiScriptStep::Kind::Drag;
            step.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
            step.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
            step.seconds = n.size() == 5 ? n[4] : kDragSeconds;
        } else if (command == "rotate") {
            if (words.size() != 2 || !orientationNamed(words[1], step.orientation))
                return fail("rotate takes portrait, upside-down, landscape-left or landscape-right");
            step.kind = UiScriptStep::Kind::Rotate;
        } else if (command == "shot") {
            // Words split at blanks, so a file name with a space in it is refused.
            if (words.size() != 2)
                return fail("shot takes one file name");
            step.kind = UiScriptStep::Kind::Shot;
            step.file = words[1];
        } else if (command == "quit") {
            if (words.size() != 1)
                return fail("quit takes nothing");
            step.kind = UiScriptStep::Kind::Quit;
        } else {
            return fail("unknown step \"" + command + "\"");
        }
        steps.push_back(step);
    }
    return steps;
}

} // namespace Platform::UI
