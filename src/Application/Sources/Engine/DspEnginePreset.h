#pragma once
// One rig preset: per section the model's product code and its control positions, a valid
// flag (1 for a stored slot) and a name.
//
// A preset is written and read as tagged text (the body of the current-preset XML and of
// each slot of the legacy preset file): its name, a count of 8, the valid flag and the
// eight sections, each with its id ("tools", "stomp0" .. "stomp3", "amp", "player",
// "shop"), its count of positions, its product code and one "%2.4f" value per position.
// Leaf elements end with CR LF, container tags do not. The name is escaped when written
// and decoded when read; codes and values pass as they are.
//
// Reading is lenient and never trusts the text's counts: a section holds the rows of its
// model (sections 1 to 5) plus at most as many further positions as the text has "param"
// elements, never more than PositionList::kCapacity; a value that is no finite number
// reads as 0.

#include "Application/Sources/Engine/EngineTables.h"
#include "Application/Sources/Engine/PositionList.h"
#include "MTK/Nxux/CXXmlChunk.h"

#include <array>
#include <string>
#include <string_view>

struct DspEnginePreset {
    struct FxSections {
        std::string code; // "empty" for an empty stomp slot, "" when the section never held a model
        PositionList positions;

        // Appends the count, the code and the positions.
        void XmlSave(CXText::Text& text) const;
        // Reads one section element's content into section number `section` (0 to 7). On a
        // phone-sized device the fourth stomp slot (section 4) is always "empty".
        void XmlLoad(const CXText::XmlChunk& chunk, int section, bool phoneSized);
        // "tools", "stomp0" .. "stomp3", "amp", "player", "shop" give 0 to 7; other text is
        // read as a decimal integer, kept below 8 (negative values included) and 0 from 8 up.
        static int GetSectionEnumFromName(std::string_view name);
    };

    std::array<FxSections, EngineTables::kSectionCount> sections;
    int valid = 0;
    std::string name;

    void Clear()
    {
        for (auto& s : sections) {
            s.code.clear();
            s.positions.Clear();
        }
        valid = 0;
        name.clear();
    }

    // Appends name, count, valid and the eight sections.
    void XmlSave(CXText::Text& text) const;
    // Reads name, valid and every section element of a preset's content; sections without
    // an element keep what they held.
    void XmlLoad(const CXText::XmlChunk& chunk, bool phoneSized);
    // The eight sections (codes and positions); name and valid stay.
    void CopyFrom(const DspEnginePreset& other);

    void SetPresetName(std::string_view text) { name = text; }
    const std::string& GetPresetName() const { return name; }
    void ClearPresetName() { name.clear(); }
};
