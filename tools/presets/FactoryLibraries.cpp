/*
 * Holds the table of factory libraries and turns one of them into the text of its file. The table
 * names amps and stomps by product code only; the caller's rig builder makes each rig into preset
 * XML, which becomes the data of one preset in a tree of categories, and the tree is then saved as
 * a whole. One rig that cannot be built gives up the whole library.
 */
#include "FactoryLibraries.h"

#include "Application/Sources/Presets/PresetsData.h"
#include "MTK/Nxux/CXXmlChunk.h"

namespace {

// The name is kept as a pointer, so it must outlive the table; string literals do.
FactoryCategory Category(const char* name, std::vector<FactoryPreset> presets) { return {name, std::move(presets)}; }

// The settings stay empty, which leaves each control where the engine's factory defaults put it.
// Without stomps the rig is the amp alone.
FactoryPreset Rig(const char* name, const char* amp, std::vector<std::string> stomps = {})
{
    return {name, {amp, std::move(stomps), {}}};
}

// The table is built on the first call and lives until the program ends, so the span handed out
// and the references into it stay valid.
const std::vector<FactoryLibrary>& Libraries()
{
    // Categories and presets reach the file in the order written here. Stomps fill the slots from
    // 1: Gated Echo puts noisefilter in slot 1 and delay in slot 2, and slots 3 and 4 are emptied.
    // The codes are plain text to the compiler; a misspelt one, or a fifth stomp, shows only when
    // the builder refuses the rig.
    static const std::vector<FactoryLibrary> libraries = {
        {"factorypresets_tonewellfree.xml",
         {Category("Starter", {Rig("Clean", "clean"), Rig("Crunch", "crunch"), Rig("Lead", "lead", {"delay"})}),
          Category("Quiet Lead",
                   {Rig("Gated Lead", "lead", {"noisefilter"}), Rig("Gated Echo", "lead", {"noisefilter", "delay"})})}},
        {"factorypresets_tonewellle.xml",
         {Category("Clean", {Rig("Clean", "clean"), Rig("Chorus Clean", "clean", {"chorus"})}),
          Category("Drive", {Rig("Crunch", "crunch"), Rig("Pushed Crunch", "crunch", {"overdrive"}),
                             Rig("Wah Crunch", "crunch", {"wah"})}),
          Category("Lead", {Rig("Lead", "lead"), Rig("Echo Lead", "lead", {"overdrive", "delay"})})}},
        {"factorypresets_tonewellfull.xml",
         {Category("Clean", {Rig("Clean", "clean"), Rig("Chorus Clean", "clean", {"compressor", "chorus"}),
                             Rig("Clean Echo", "clean", {"delay"}), Rig("Room Clean", "clean", {"reverb"}),
                             Rig("Shaped Clean", "clean", {"paraEQ"})}),
          Category("Crunch", {Rig("Crunch", "crunch"), Rig("Pushed Crunch", "crunch", {"overdrive"}),
                              Rig("Phased Crunch", "crunch", {"phazer"}), Rig("Wah Crunch", "crunch", {"wah"})}),
          Category("Lead", {Rig("Lead", "lead"), Rig("Singing Lead", "lead", {"overdrive", "delay"}),
                            Rig("Fuzz Lead", "lead", {"fuzz"}), Rig("Octave Lead", "lead", {"octave", "delay"}),
                            Rig("Jet Lead", "lead", {"flanger"})}),
          Category("Heavy", {Rig("Metal", "metal"), Rig("Tight Metal", "metal", {"noisefilter", "distortion"}),
                             Rig("Limited Metal", "metal", {"limiter"}), Rig("Hundred Fifty", "metal150"),
                             Rig("Heavy W", "metalw", {"noisefilter"})}),
          Category("Bass", {Rig("Bass", "bass"), Rig("Compressed Bass", "bass", {"compressor"}),
                            Rig("Envelope Bass", "bass", {"envelope"}), Rig("Shaped Bass", "bass", {"graphicEQ"})})}},
        {"factorypresets_tonewelldravelfree.xml",
         {Category("Starter", {Rig("Reverb Clean", "65morvalerev"), Rig("Tape Clean", "65morvalerev", {"dtapeecho"})}),
          Category("Drive", {Rig("Driven", "65morvalerev", {"doverdrive"})})}},
        {"factorypresets_tonewelldravelfull.xml",
         {Category("Clean", {Rig("Reverb Clean", "65morvalerev"), Rig("Tape Clean", "65morvalerev", {"dtapeecho"}),
                             Rig("Phased Clean", "65ostrelrev", {"dcompressor", "dphaser"})}),
          Category("Drive", {Rig("Driven", "vtorel", {"doverdrive"}), Rig("Grist", "wlark", {"dgrister"}),
                             Rig("Low Mark", "59lmark", {"doverdrive", "dtapeecho"})}),
          Category("Lead", {Rig("Tape Lead", "wlark", {"dgrister", "dtapeecho"}),
                            Rig("Phase Lead", "vtorel", {"doverdrive", "dphaser"})})}},
        {"factorypresets_tonewellcorvanefull.xml",
         {Category("Crunch", {Rig("Crunch", "corvanemarshalljcm"),
                              Rig("Boosted Crunch", "corvanemarshalljcm", {"corvanebooster"}),
                              Rig("Chorus Crunch", "corvanemarshallafd", {"corvanexchorus"})}),
          Category("Lead", {Rig("Lead", "corvanemarshallafd", {"corvanegate"}),
                            Rig("Wah Lead", "corvanemarshallafd", {"corvanegate", "corvanedistwah"}),
                            Rig("Octave Lead", "corvanemarshalljcm", {"corvaneoctoblue", "corvanedelay"})})}},
        {"factorypresets_tonewellveshuvaskeldfull.xml",
         {Category("Clean", {Rig("Dual Clean", "tmdual"), Rig("Vibe Clean", "tmdual", {"univ"})}),
          Category("Fuzz", {Rig("Gold Fuzz", "tmgold", {"fuzzage"}), Rig("Octave Fuzz", "tmgold", {"fuzzage", "octav"}),
                            Rig("Gated Gold", "tmgold", {"noisefilter", "univ"})})}},
        {"factorypresets_tonewellbrekka.xml",
         {Category("Crunch", {Rig("Thirty", "brekkamh30"), Rig("Fifty", "brekkakv50", {"turnpikedrive"}),
                              Rig("Moor", "brekkacragmere50", {"noisefilter"})}),
          Category("High Gain", {Rig("Two Hundred", "brekkamh200", {"noisefilter"}),
                                 Rig("Gale", "brekkagaleborn200", {"noisefilter", "therattler"}),
                                 Rig("Weed", "brekkaweedread", {"turnpikedrive"})})}},
        {"factorypresets_cantrelfull.xml",
         {Category("Voice", {Rig("Doubled Voice", "clean", {"double"}), Rig("Soft Voice", "clean", {"deesser"}),
                             Rig("Choir", "clean", {"choir"})}),
          Category("Effects", {Rig("Pitch Fixed", "clean", {"pitchfix"}), Rig("Morph", "clean", {"morph"})})}},
    };
    return libraries;
}

} // namespace

// The span looks into the static table and copies nothing.
std::span<const FactoryLibrary> FactoryLibraries() { return Libraries(); }

// The same builder can serve one library after another, since each rig selects the amp and all
// four slots anew and so takes nothing over from the preset before.
std::string FactoryLibraryText(const FactoryLibrary& library, RigBuilder& builder, std::string& error)
{
    PresetsData data;
    for (const FactoryCategory& category : library.categories) {
        auto item = std::make_shared<PresetsCategoryData>();
        item->setName(category.name);
        for (const FactoryPreset& preset : category.presets) {
            // An empty text is the failure signal, with the reason in error; a built rig ends in a
            // line break and so is never empty.
            const std::string xml = builder.PresetXml(preset.rig, error);
            if (xml.empty()) {
                // The builder's reason is read before the new text replaces it, giving a line such
                // as: factorypresets_tonewellle.xml: Wah Crunch: unknown stomp "wah".
                error = std::string(library.file) + ": " + preset.name + ": " + error;
                // The categories gathered so far are dropped with the local tree, so a caller
                // never gets part of a library.
                return {};
            }
            auto entry = std::make_shared<PresetsPresetData>();
            entry->setName(preset.name);
            // The rig's whole XML document is stored as text within the library's own XML.
            entry->setData(CXText::PureText(xml));
            // The pointer is moved into the category and is empty afterwards, so the name and data
            // have to be set first.
            item->presets().push_back(std::move(entry));
        }
        data.categories().push_back(std::move(item));
    }
    // Locking waits until the last category is in, so that it acts on the complete tree.
    data.setLocked(true);
    return data.saveXml();
}
