// The associations as the bindings element of tagged text, each line ended by CR LF and
// each integer element followed by an empty line.

#include "Application/Sources/ExternalControl/MIDI/TWMidiBinding.h"

#include "MTK/Nxux/CXXmlChunk.h"

namespace Vorn {

namespace {
// Used by SaveToXml and LoadFromXml alike, so a changed name would leave the bindings in existing
// files unfound.
constexpr const char* kBindingsElement = "midibindings";
// In the order of tables_.lists: saving and loading use one index for both arrays, so swapping the
// names here would load each stored list into the other table.
constexpr const char* kListElements[2] = {"associations", "stompdeckassociations"};
// Written into each file; on loading, a higher number means that no association is read and both
// lists stay empty.
constexpr int kVersion = 1;

void AddInteger(CXText::Text& text, const char* name, int value)
{
    text.AddXMLChunkInt(name, value, true);
    text.AddCRLF();
}

// An empty list still writes its opening and closing tags, so saved text holds both list elements.
void SaveAssociationsToXml(CXText::Text& text, const std::vector<tTWMidiAssociation>& list, const char* name)
{
    text.AddFmt("<%s>", name);
    text.AddCRLF();
    for (const tTWMidiAssociation& a : list) {
        text.Add("<association>");
        text.AddCRLF();
        AddInteger(text, "section", a.section);
        AddInteger(text, "parameter", a.parameter);
        AddInteger(text, "command", a.command);
        AddInteger(text, "control", a.control);
        text.Add("</association>");
        text.AddCRLF();
    }
    text.AddFmt("</%s>", name);
    text.AddCRLF();
}

// Records that address no section or no control of any model come from a damaged or
// foreign file and are dropped.
void LoadAssociationsFromXml(const CXText::XmlChunk& bindings, std::vector<tTWMidiAssociation>& list, const char* name)
{
    // Without this element the list stays as LoadFromXml left it, which is empty.
    const CXText::XmlChunk element = bindings.chunkOf(name);
    if (element.nullChunk())
        return;
    CXText::XmlChunkEnumerator entries;
    entries.copy(element);
    entries.start("association");
    CXText::XmlChunk entry;
    while (entries.next(&entry, nullptr)) {
        tTWMidiAssociation record;
        record.section = entry.ChunkAsIntOf("section");
        record.parameter = entry.ChunkAsIntOf("parameter");
        record.command = static_cast<uint8_t>(entry.ChunkAsIntOf("command"));
        record.control = static_cast<uint8_t>(entry.ChunkAsIntOf("control"));
        if (IsAssociationAddressable(record))
            PlaceByParameter(list, record);
    }
}
} // namespace

// Whatever the text held before is cleared, so the caller gets the bindings element alone and must
// add anything else afterwards.
void TWMidiBinding::SaveToXml(CXText::Text& text) const
{
    text.clear();
    text.AddFmt("<%s>", kBindingsElement);
    text.AddCRLF();
    AddInteger(text, "version", kVersion);
    for (int list = 0; list < 2; ++list)
        SaveAssociationsToXml(text, tables_.lists[static_cast<std::size_t>(list)], kListElements[list]);
    text.AddFmt("</%s>", kBindingsElement);
    text.AddCRLF();
}

void TWMidiBinding::LoadFromXml(std::string_view text)
{
    // Emptied before anything is parsed: text without bindings, or of a newer version, ends with
    // two empty lists and not with the former associations.
    for (auto& list : tables_.lists)
        list.clear();
    const CXText::XmlChunk whole(text);
    CXText::XmlChunk bindings = whole.chunkOf(kBindingsElement);
    if (bindings.nullChunk()) // a whole preset carries it inside
        bindings = whole.chunkOf("singlepreset").chunkOf(kBindingsElement);
    if (!bindings.nullChunk() && bindings.ChunkAsIntOf("version") <= kVersion)
        for (int list = 0; list < 2; ++list)
            LoadAssociationsFromXml(bindings, tables_.lists[static_cast<std::size_t>(list)], kListElements[list]);
    // Reached on every path, so the emptied lists are published too when nothing could be read.
    Publish();
}

} // namespace Vorn
