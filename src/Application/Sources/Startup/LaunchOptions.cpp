/*
 * Turns the argument list into a LaunchOptions, or into one line of error text. The file-local
 * parsers accept a value only when the whole text is a valid number, and Parse walks the arguments
 * once, taking an option's value from the argument after it. It stops at the first bad option and
 * returns what it has filled so far, so a caller must look at the error before using the options.
 * Combinations that exclude each other are checked only after the walk.
 */
#include "Application/Sources/Startup/LaunchOptions.h"

#include "Application/Sources/Startup/ControlRange.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

// The end pointer test makes leftovers an error: "128" passes, while "128x", "", " 128" and "+128"
// fail. A number too large for int fails through the error code.
bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

// from_chars also reads "inf" and "nan", so isfinite refuses them here and callers need only
// compare ranges.
bool ParseDouble(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end && std::isfinite(value);
}

// "SECTION:PARAM=POSITION", e.g. "5:0=0.7".
bool ParseSet(const std::string& text, LaunchOptions::SetParameter& set)
{
    const auto colon = text.find(':');
    const auto equals = text.find('=');
    // Without the order test, "5=0:7" would give the parameter's substr a wrapped length.
    if (colon == std::string::npos || equals == std::string::npos || equals < colon)
        return false;
    double position = 0.0;
    // For "5:0=0.7" the colon is at 1 and the equals sign at 3, so the parameter is the one
    // character from index 2. The FLT_MAX test comes before the cast: 1e39 is a finite double but
    // does not fit a float. On failure the set may be half filled, and Parse drops it.
    if (!ParseInt(text.substr(0, colon), set.section) ||
        !ParseInt(text.substr(colon + 1, equals - colon - 1), set.parameter) ||
        !ParseDouble(text.substr(equals + 1), position) || std::fabs(position) > FLT_MAX)
        return false;
    set.position = static_cast<float>(position);
    // Only a negative parameter is refused here. The section's range is left to Parse, which has a
    // message of its own for it.
    return set.parameter >= 0;
}

} // namespace

std::string LaunchOptions::Usage()
{
    return "usage: tonewell [options]\n"
           "  --offline IN OUT          render IN (a WAV file) through the rig into OUT (a stereo WAV) and exit\n"
           "  --device alsa|jack        live sound card through ALSA or a JACK server (default: JACK when one runs)\n"
           "  --buffer 128|256          frames per block\n"
           "  --preset FILE             load a current-preset XML file into the rig\n"
           "  --set SECTION:PARAM=POS   set a control (section 1 to 4 a stomp slot, 5 the amp; parameter index;\n"
           "                            position 0 to 1, or the row's own range for cabinet, microphone and modes); repeatable\n"
           "  --edition EDITION         run as this edition (default tonewellpadfull)\n"
           "  --idiom pad|phone|phone35 the device (default pad; phone35 is the 3.5-inch phone)\n"
           "  --tail SECONDS            offline: render this long after the input ends\n"
           "  --song FILE               play along with a song (a 16-bit 44,100 Hz WAV file; offline runs in real time)\n"
           "  --metronome               click the metronome at the current tempo\n"
           "  --project NAME            play through the studio's armed track of the project NAME in the\n"
           "                            Documents folder (made when missing); offline runs otherwise use the rig alone\n"
           "  --mixdown OUT             mix the open project (the last one, or --project NAME) down into OUT\n"
           "                            (a stereo 16-bit WAV) without a sound card, and exit\n"
           "  --anti-aliasing on|off    off: the amps' and drives' waveshapers run without oversampling, as on\n"
           "                            lower-quality devices, for less CPU (default on; live and offline)\n" +
           InterfaceOptions::Usage() + "  --help                    this text\n";
}

LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    LaunchOptions o;
    error.clear();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Moves i on to the value, so the loop's own increment then lands on the next option. The
        // reference a still names the option's element, which keeps the error text right after i
        // has moved. The next argument is taken whatever it looks like, so "--preset --help" makes
        // "--help" the preset path.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                error = a + " needs " + what;
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still gives an error,
            // which Run reports instead of the help.
            o.help = true;
        } else if (a == "--offline") {
            auto in = value("an input and an output file");
            if (!in)
                return o;
            auto out = value("an output file after the input file");
            if (!out)
                return o;
            // Set only once both paths are there, so offline never holds with a path missing from
            // the command line.
            o.offline = true;
            o.inputPath = *in;
            o.outputPath = *out;
        } else if (a == "--device") {
            auto v = value("alsa or jack");
            if (!v)
                return o;
            if (*v != "alsa" && *v != "jack") {
                error = "--device takes alsa or jack, not \"" + *v + "\"";
                return o;
            }
            o.device = *v;
        } else if (a == "--buffer") {
            auto v = value("128 or 256");
            if (!v)
                return o;
            // A given 0 is refused like any other wrong number, because 0 in bufferFrames means
            // that the option was not used.
            if (!ParseInt(*v, o.bufferFrames) || (o.bufferFrames != 128 && o.bufferFrames != 256)) {
                error = "--buffer takes 128 or 256, not \"" + *v + "\"";
                return o;
            }
        } else if (a == "--preset") {
            auto v = value("a preset file");
            if (!v)
                return o;
            o.presetPath = *v;
        } else if (a == "--set") {
            auto v = value("SECTION:PARAM=POSITION");
            if (!v)
                return o;
            SetParameter set;
            if (!ParseSet(*v, set)) {
                error = "--set takes SECTION:PARAM=POSITION (section 1 to 5), not \"" + *v + "\"";
                return o;
            }
            // Parsed text can still name a section without controls: "9:0=0.5" gets through
            // ParseSet and stops here. The position and the upper end of the parameter are not
            // checked, since they depend on the model a slot holds; Run checks them once the
            // preset is loaded.
            if (set.section < ControlRange::kFirstSettableSection || set.section > ControlRange::kLastSettableSection) {
                error = "--set " + *v + ": section " + std::to_string(set.section) +
                        " has no controls to set (1 to 4 are the stomp slots, 5 the amp)";
                return o;
            }
            // Kept in command line order, which is the order Run applies them in, so for a
            // repeated control the last one is set last.
            o.parameters.push_back(set);
        } else if (a == "--edition") {
            auto v = value("an edition identifier");
            if (!v)
                return o;
            // Any text is accepted here; Run checks it against the known editions.
            o.edition = *v;
        } else if (a == "--idiom") {
            auto v = value("pad, phone or phone35");
            if (!v)
                return o;
            if (*v != "pad" && *v != "phone" && *v != "phone35") {
                error = "--idiom takes pad, phone or phone35, not \"" + *v + "\"";
                return o;
            }
            o.idiom = *v;
        } else if (a == "--tail") {
            auto v = value("a number of seconds");
            if (!v)
                return o;
            // Both ends are included: 0 and 600 pass, 600.5 and -1 do not.
            if (!ParseDouble(*v, o.tailSeconds) || o.tailSeconds < 0.0 || o.tailSeconds > 600.0) {
                error = "--tail takes seconds from 0 to 600, not \"" + *v + "\"";
                return o;
            }
        } else if (a == "--song") {
            auto v = value("a song file");
            if (!v)
                return o;
            o.songPath = *v;
        } else if (a == "--metronome") {
            o.metronome = true;
        } else if (a == "--project") {
            auto v = value("a project name");
            if (!v)
                return o;
            o.projectName = *v;
        } else if (a == "--mixdown") {
            auto v = value("an output file");
            if (!v)
                return o;
            o.mixdownPath = *v;
        } else if (a == "--anti-aliasing") {
            auto v = value("on or off");
            if (!v)
                return o;
            if (*v != "on" && *v != "off") {
                error = "--anti-aliasing takes on or off, not \"" + *v + "\"";
                return o;
            }
            o.antiAliasing = *v == "on";
        } else if (InterfaceOptions::Parse(arguments, i, o.ui, error)) {
            // True means that the option was recognised, not that its value was good, so the error
            // has to be tested as well.
            if (!error.empty())
                return o;
        } else {
            error = "unknown option \"" + a + "\" (try --help)";
            return o;
        }
    }
    // These wait for the end because options may come in any order. A later check overwrites an
    // earlier message: with --offline, --device and --mixdown together, the mixdown line is the
    // one returned.
    if (error.empty())
        error = o.ui.Check();
    if (o.offline && !o.device.empty())
        error = "--offline and --device cannot be used together";
    if (!o.mixdownPath.empty() && (o.offline || !o.device.empty()))
        error = "--mixdown renders without a sound card: not with --offline or --device";
    return o;
}
