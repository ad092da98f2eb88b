/*
 * Reads the panel list from JSON into PanelDescription records and stops at the first entry that
 * does not hold together. readPanelDescriptions opens the file and walks its two lists; readEntry
 * fills one record, hands the optional part to readOverrides and ends with checkTags, which needs
 * both the model and the overrides. EntryReader carries the file and entry names through all of
 * them, so an error says where the fault lies. Shapes and types are checked while reading, row
 * numbers at the end against the model's table.
 */
#include "PanelDescription.h"

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "GeneratorError.h"
#include "JsonInput.h"

#include <algorithm>
#include <set>

namespace LayoutGen {

namespace {

using Json = nlohmann::json;
using ArtKit::GeneratorError;

// Typed access to one JSON object, with its place in the file for messages. It keeps a reference
// to the node, so the document must outlive it; the two names are its own copies.
class EntryReader {
public:
    EntryReader(std::string file, std::string entry, const Json& node)
        : file_(std::move(file)), entry_(std::move(entry)), node_(node)
    {
        // Checked first because find reports a key as absent on anything but an object, and the
        // message would then blame a missing key.
        if (!node_.is_object())
            fail("an entry must be an object");
    }

    [[noreturn]] void fail(const std::string& reason) const { throw GeneratorError(file_, entry_, reason); }

    // Null means the key is absent. A key written with a JSON null still gives a pointer, which
    // the callers' type checks then refuse.
    const Json* find(const char* key) const
    {
        const auto found = node_.find(key);
        return found == node_.end() ? nullptr : &*found;
    }
    std::string text(const char* key) const
    {
        const Json* value = find(key);
        if (!value || !value->is_string())
            fail(std::string("\"") + key + "\" must be a string");
        return value->get<std::string>();
    }
    // A value written as 3.0 is refused too, since the parser keeps it as a floating-point number.
    int integer(const Json& value, const std::string& what) const
    {
        if (!value.is_number_integer())
            fail(what + " must be a whole number");
        return value.get<int>();
    }
    // A missing key gives an empty list, so optional overrides need no test of their own; a key
    // that is present must hold an array.
    std::vector<int> integers(const Json* value, const std::string& what) const
    {
        std::vector<int> out;
        if (!value)
            return out;
        if (!value->is_array())
            fail(what + " must be a list of whole numbers");
        for (const Json& item : *value)
            out.push_back(integer(item, what));
        return out;
    }
    const std::string& entry() const { return entry_; }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::string entry_;
    const Json& node_;
};

// All three names are required, for the main layout and for each further variant.
PanelVariant readVariant(const EntryReader& reader)
{
    return PanelVariant{reader.text("layout"), reader.text("film"), reader.text("sample")};
}

// Each key is optional, and an absent one leaves the record's default, so an empty object changes
// nothing. Messages from here extend the entry's name, as in "amps[3]/overrides/controls".
void readOverrides(const EntryReader& outer, const Json& node, PanelDescription& spec)
{
    const EntryReader reader(outer.file(), outer.entry() + "/overrides", node);
    spec.sliders = reader.integers(reader.find("sliders"), "sliders");
    spec.only = reader.integers(reader.find("only"), "only");
    spec.pad = reader.integers(reader.find("pad"), "pad");
    if (const Json* rocker = reader.find("rocker"))
        spec.rocker = reader.integer(*rocker, "rocker");
    if (const Json* controls = reader.find("controls")) {
        if (!controls->is_array())
            reader.fail("controls must be a list");
        for (const Json& control : *controls) {
            const EntryReader item(outer.file(), reader.entry() + "/controls", control);
            const Json* tag = item.find("tag");
            const Json* positions = item.find("positions");
            if (!tag || !positions)
                item.fail("a control needs a tag and positions");
            const StepOverride step{item.integer(*tag, "tag"), item.integer(*positions, "positions")};
            // With fewer than two positions the knob would have nothing to step between.
            if (step.positions < 2)
                item.fail("a stepped knob needs at least 2 positions");
            spec.steps.push_back(step);
        }
    }
    if (const Json* pairs = reader.find("tempoSync")) {
        if (!pairs->is_array())
            reader.fail("tempoSync must be a list of pairs");
        for (const Json& pair : *pairs) {
            const auto both = reader.integers(&pair, "a tempo-sync pair");
            if (both.size() != 2)
                reader.fail("a tempo-sync pair must be [knob row, switch row]");
            spec.tempoSync.emplace_back(both[0], both[1]);
        }
    }
    if (const Json* stacks = reader.find("stacks")) {
        if (!stacks->is_array())
            reader.fail("stacks must be a list of lists of rows");
        for (const Json& stack : *stacks) {
            auto rows = reader.integers(&stack, "a stack");
            // A stack exists to share one place between rows, so a single row is refused as a
            // mistake in the entry.
            if (rows.size() < 2)
                reader.fail("a stack needs at least two rows");
            spec.stacks.push_back(std::move(rows));
        }
    }
    if (const Json* keys = reader.find("keys")) {
        const auto bounds = reader.integers(keys, "keys");
        // First and last may be equal, which gives one key: [5, 5] passes, while [5, 4] and [-1,
        // 3] fail.
        if (bounds.size() != 2 || bounds[0] < 0 || bounds[1] < bounds[0])
            reader.fail("keys must be [first tag, last tag] with first <= last");
        spec.keys = std::make_pair(bounds[0], bounds[1]);
    }
    if (const Json* outlets = reader.find("outlets")) {
        if (!outlets->is_array())
            reader.fail("outlets must be a list");
        for (const Json& control : *outlets) {
            const EntryReader item(outer.file(), reader.entry() + "/outlets", control);
            const Json* tag = item.find("tag");
            if (!tag)
                item.fail("an outlet needs a tag");
            OutletOverride outlet{item.integer(*tag, "tag"), item.text("outlet")};
            // Without this key the outlet keeps Slide::None and a two-state row stays an ordinary
            // toggle.
            if (item.find("slide")) {
                const std::string way = item.text("slide");
                if (way != "horizontal" && way != "vertical")
                    item.fail("slide must be \"horizontal\" or \"vertical\"");
                outlet.slide = way == "horizontal" ? Slide::Horizontal : Slide::Vertical;
            }
            spec.outlets.push_back(outlet);
        }
    }
    if (const Json* views = reader.find("views")) {
        if (!views->is_array())
            reader.fail("views must be a list");
        for (const Json& view : *views) {
            const EntryReader item(outer.file(), reader.entry() + "/views", view);
            // Called for its check alone. The view is stored below as the JSON it came in, so a
            // missing or non-text class has to be caught here.
            item.text("class");
            // True for a list of exactly count numbers. The null pointer of an absent key gives
            // false, so one message covers both a missing and a malformed list.
            const auto numbers = [](const Json* list, std::size_t count) {
                return list && list->is_array() && list->size() == count &&
                       std::all_of(list->begin(), list->end(), [](const Json& n) { return n.is_number(); });
            };
            // A view that stands beside a control goes where each idiom placed that control.
            if (const Json* beside = item.find("beside")) {
                // The result is dropped here; checkTags later reads the number again with get<int>
                // and relies on this check of its type.
                item.integer(*beside, "beside");
                if (item.find("frame") || !numbers(item.find("size"), 2))
                    item.fail("a view beside a control needs a size of [width, height] and no frame");
            } else if (!numbers(item.find("frame"), 4))
                item.fail("a view needs a frame of [x, y, width, height]");
            if (item.find("caption"))
                item.text("caption");
            // The whole object is kept, so keys not named here travel on with the view.
            spec.views.push_back(view);
        }
    }
    if (const Json* row = reader.find("switchRow")) {
        // The key works as a flag, but spelled as a word; a value other than "channels" is an
        // error rather than a silent no.
        if (!row->is_string() || row->get<std::string>() != "channels")
            reader.fail("switchRow must be \"channels\"");
        spec.channelSwitchRow = true;
    }
}

// Every tag an override names must be a row of the model's table; a sync switch must sit on
// a two-state row.
void checkTags(const EntryReader& reader, const PanelDescription& spec)
{
    const auto rows = spec.amp ? AmpParameterRows(spec.model) : StompParameterRows(spec.model);
    const auto check = [&](int tag, const char* what) {
        // Tags count from zero, so a table of 8 rows takes 0 to 7. The lower bound is tested
        // first, and the cast keeps the comparison signed.
        if (tag < 0 || tag >= static_cast<int>(rows.size()))
            reader.fail(std::string(what) + " tag " + std::to_string(tag) + " is beyond the model's table of " +
                        std::to_string(rows.size()) + " rows");
    };
    for (const int tag : spec.sliders)
        check(tag, "slider");
    for (const int tag : spec.only)
        check(tag, "control");
    for (const int tag : spec.pad)
        check(tag, "pad");
    if (spec.rocker)
        check(*spec.rocker, "rocker");
    for (const auto& step : spec.steps)
        check(step.tag, "stepped knob");
    // One set serves all the stacks, so a row repeated inside one stack fails just like a row
    // shared by two.
    std::set<int> stacked;
    for (const auto& stack : spec.stacks)
        for (const int tag : stack) {
            check(tag, "stacked control");
            if (!stacked.insert(tag).second)
                reader.fail("row " + std::to_string(tag) + " is in more than one stack");
        }
    // An outlet name may serve one row and a row may have one outlet, so names and rows are
    // tracked apart.
    std::set<std::string> outletNames;
    std::set<int> outletTags;
    for (const auto& outlet : spec.outlets) {
        check(outlet.tag, "outlet");
        if (!outletNames.insert(outlet.outlet).second || !outletTags.insert(outlet.tag).second)
            reader.fail("outlet \"" + outlet.outlet + "\" on row " + std::to_string(outlet.tag) +
                        " repeats an outlet or a row");
        // Indexing the table here relies on the range check at the top of the loop.
        if (outlet.slide != Slide::None && !rows[static_cast<std::size_t>(outlet.tag)].isTwoState)
            reader.fail("a slide lever on row " + std::to_string(outlet.tag) + ", which is not two-state");
    }
    for (const auto& view : spec.views)
        if (const auto beside = view.find("beside"); beside != view.end())
            check(beside->get<int>(), "view beside");
    // Without a class, ownerClass in PanelLayout.cpp falls back on the common base, while these
    // views and outlets belong to the panel's own class.
    if (spec.ownsViews() && spec.panelClass.empty())
        reader.fail("views and outlets of the panel's own need the panel's \"class\"");
    for (const auto& [knob, sync] : spec.tempoSync) {
        check(knob, "tempo knob");
        check(sync, "sync switch");
        if (!rows[static_cast<std::size_t>(sync)].isTwoState)
            reader.fail("a switch on row " + std::to_string(sync) + ", which is not two-state");
    }
}

// Fills one record in the order the checks need: the model number must lie within its catalogue
// before checkTags asks for that model's table. amp chooses both the catalogue and the table.
PanelDescription readEntry(const std::string& file, const std::string& entry, const Json& node, bool amp)
{
    const EntryReader reader(file, entry, node);
    PanelDescription spec;
    spec.file = file;
    spec.entry = entry;
    spec.amp = amp;
    const Json* model = reader.find("model");
    if (!model)
        reader.fail("no model");
    spec.model = reader.integer(*model, "model");
    const int count = amp ? cAmpModelCount : cStompModelCount;
    if (spec.model < 0 || spec.model >= count)
        reader.fail("model " + std::to_string(spec.model) + " is outside 0 to " + std::to_string(count - 1));
    spec.main = readVariant(reader);
    spec.style = reader.text("style");
    if (reader.find("class"))
        spec.panelClass = reader.text("class");
    static const std::set<std::string> styles = {"amp", "stomp", "pedal", "eq", "vocal"};
    // A new style has to be added to this set before an entry can use it; PanelLayout.cpp compares
    // the word itself when it places pedals.
    if (!styles.count(spec.style))
        reader.fail("unknown style \"" + spec.style + "\"");
    if (const Json* prefix = reader.find("tabletPrefix")) {
        if (!prefix->is_boolean())
            reader.fail("tabletPrefix must be true or false");
        spec.tabletPrefix = prefix->get<bool>();
    }
    const Json* colour = reader.find("enclosure");
    if (!colour || !colour->is_array() || colour->size() != 3)
        reader.fail("enclosure must be [red, green, blue]");
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(*colour)[i].is_number())
            reader.fail("enclosure must be [red, green, blue]");
        spec.enclosure[i] = (*colour)[i].get<float>();
    }
    if (const Json* variants = reader.find("variants")) {
        if (!variants->is_array())
            reader.fail("variants must be a list");
        // The index goes into the name used for messages, as in "amps[3]/variants[1]".
        for (std::size_t i = 0; i < variants->size(); ++i)
            spec.variants.push_back(
                readVariant(EntryReader(file, entry + "/variants[" + std::to_string(i) + "]", (*variants)[i])));
    }
    if (const Json* overrides = reader.find("overrides"))
        readOverrides(reader, *overrides, spec);
    checkTags(reader, spec);
    return spec;
}

} // namespace

std::vector<PanelDescription> readPanelDescriptions(const std::filesystem::path& path)
{
    const std::string file = path.string();
    const Json document = ArtKit::readJson(path);
    // A file without the key reads as 0 and is refused like one of another format.
    if (document.value("format", 0) != 1)
        throw GeneratorError(file, "", "format must be 1");
    std::vector<PanelDescription> specs;
    // Keyed on the kind as well as the number, since amps and stomps count their models
    // separately: amp 3 and stomp 3 may both be listed, amp 3 twice may not.
    std::set<std::pair<bool, int>> models;
    // The order of this list, not that of the keys in the file, decides the order of the result.
    for (const auto& [key, amp] : {std::pair<const char*, bool>{"amps", true}, {"stomps", false}}) {
        const auto list = document.find(key);
        // Both lists must be present, though either may be empty.
        if (list == document.end() || !list->is_array())
            throw GeneratorError(file, key, "must be a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string entry = std::string(key) + "[" + std::to_string(i) + "]";
            PanelDescription spec = readEntry(file, entry, (*list)[i], amp);
            if (!models.emplace(amp, spec.model).second)
                throw GeneratorError(file, entry, "model " + std::to_string(spec.model) + " is listed twice");
            specs.push_back(std::move(spec));
        }
    }
    return specs;
}

} // namespace LayoutGen
