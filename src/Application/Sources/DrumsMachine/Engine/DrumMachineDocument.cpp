// The drum song as a document of tagged text (it travels in every preset), the empty default
// song and the random arrangement of one style.

#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"

#include <array>
#include <cmath>

#include "MTK/Nxux/CXText.h"
#include "MTK/Nxux/CXXmlChunk.h"
#include "MTK/Nxux/LocaleFreeNumbers.h"
#include "MTK/Nxux/NXRandom.h"
#include "MTK/Nxux/NXXmlNode.h"

namespace {

// A stored tempo as the song plays it: not a number or below 1 gives 120; a slow one is
// doubled until it is at least 55 (a half-time reading of the same groove).
float LoadedBpm(const std::string& text)
{
    // LoadedBpm reads the tempo without regard to the device's locale, so a document saved with a
    // decimal point loads the same everywhere.
    double bpm = Nxux::ParseDouble(text.c_str());
    if (!std::isfinite(bpm) || bpm < 1.0)
        return DrumMachine::kDefaultBpm;
    // A stored 20 becomes 40 and then 80, while 55 and above pass unchanged. The check for values
    // below 1 also keeps the loop short: from 1 it takes six doublings to reach 64.
    while (bpm < 55.0)
        bpm *= 2.0;
    return static_cast<float>(bpm);
}

} // namespace

std::string DrumMachine::saveAsXml() const
{
    // Until the library is there the song exists only as this text; writing out the lists instead
    // would lose what was loaded.
    if (!areSoundsLoaded_)
        return pendingDocument_;
    CXText::Text snaps;
    // Each snap is stored as a file name with its identifier, and the slots below refer to that
    // identifier, so a groove used in many slots is named once.
    for (const auto& snap : theSnapsList_) {
        CXText::Text element;
        element.AddXMLChunkName("file", snap->file()->name(), false);
        element.AddXMLChunkInt("identifier", snap->identifier(), false);
        snaps.AddXMLChunk("element", element.c_text(), false);
    }
    CXText::Text sequence;
    for (const auto& slot : theSequenceList_) {
        CXText::Text element;
        // A slot without a fill gets no chunk at all. The loader tests for the chunk's presence,
        // so no identifier value has to stand for "none".
        if (slot.fillIn)
            element.AddXMLChunkInt("fillIn", slot.fillIn->identifier(), false);
        if (slot.fillOut)
            element.AddXMLChunkInt("fillOut", slot.fillOut->identifier(), false);
        element.AddXMLChunkInt("snapIdentifier", slot.snap->identifier(), false);
        element.AddXMLChunkInt("hasCymbal", slot.hasCymbal ? 1 : 0, false);
        sequence.AddXMLChunk("element", element.c_text(), false);
    }
    CXText::Text body;
    body.AddXMLChunkFloat("bpm", "%f", currentBpm(), false);
    body.AddXMLChunkInt("style", currentDisplayedStyle_, false);
    body.AddXMLChunk("snaps", snaps.c_text(), false);
    body.AddXMLChunk("sequence", sequence.c_text(), false);
    CXText::Text document;
    document.AddXMLChunk("drummachine", body.c_text(), false);
    return document;
}

void DrumMachine::loadFromXml(const NXXmlNode* tree, const std::string& text)
{
    if (!areSoundsLoaded_) {
        // A null tree empties the pending text, so a document kept by an earlier call is not
        // applied later in its place.
        pendingDocument_ = tree ? text : std::string();
        return;
    }
    // A pass still running belongs to the song about to be replaced, so it is ended before the
    // lists change.
    abortWaitSyncWorkQueue();
    // The lock is held until the tempo, snaps and slots are all in place, and its release is the
    // last step of the load.
    setSequenceActivationLock(true);
    clearAll();
    // Read from the text with the tagged-text reader: the tree keeps only the first piece of
    // a text that an entity splits, and a groove's file name may hold "&".
    const CXText::XmlChunk document = CXText::XmlChunk(std::string_view(text)).chunkOf("drummachine");
    const std::string bpm = document.chunkOf("bpm").toPureText();
    theBpm_.store(LoadedBpm(bpm));
    const CXText::XmlChunk style = document.chunkOf("style");
    // A document without a style chunk gets the default style; the chunk is tested first because a
    // missing number could not be told from a stored one.
    currentDisplayedStyle_ = style.nullChunk() ? kDefaultDisplayedStyle : document.ChunkAsIntOf("style");

    // newDefaultSequence makes the three refresh calls itself, so only the other branch repeats
    // them. The tempo calls after the branches serve both.
    if (document.nullChunk()) {
        newDefaultSequence();
    } else {
        CXText::XmlChunk element;
        CXText::XmlChunkEnumerator snaps;
        snaps.copy(document.chunkOf("snaps"));
        snaps.start("element");
        // A groove the library no longer has is skipped, and the slots that name its identifier
        // are dropped in the next loop. The stored identifier is kept because those slots look it
        // up.
        while (snaps.next(&element, nullptr))
            if (const auto groove = rootChild_->findFileByFileName(element.chunkOf("file").toNameText()))
                theSnapsList_.push_back(
                    std::make_shared<DrumMachineSnapItem>(element.ChunkAsIntOf("identifier"), groove));
        // The slots can only be read after the snaps, since their grooves and fills are looked up
        // in theSnapsList_.
        CXText::XmlChunkEnumerator sequence;
        sequence.copy(document.chunkOf("sequence"));
        sequence.start("element");
        while (sequence.next(&element, nullptr)) {
            auto snap = findSnapByIdentifier(element.ChunkAsIntOf("snapIdentifier"));
            if (!snap)
                continue;
            DrumMachineSequenceItem slot{snap, nullptr, nullptr, element.ChunkAsIntOf("hasCymbal") != 0, 0};
            // A fill whose snap is not found leaves the slot without that fill, but the slot
            // itself stays, unlike one whose main groove is missing.
            if (!element.chunkOf("fillIn").nullChunk())
                slot.fillIn = findSnapByIdentifier(element.ChunkAsIntOf("fillIn"));
            if (!element.chunkOf("fillOut").nullChunk())
                slot.fillOut = findSnapByIdentifier(element.ChunkAsIntOf("fillOut"));
            theSequenceList_.push_back(std::move(slot));
        }
        reassignSequenceBeatPositions();
        resetSubCategory_ = true;
        if (delegate) {
            delegate->onDrumMachineRefreshProject(this);
            delegate->onDrumMachineTransportChanged(this);
            delegate->onDrumMachineSequenceReloaded(this);
        }
    }
    if (delegate)
        delegate->onDrumMachineUpdatedBpm(this);
    if (engineDelegate)
        engineDelegate->onDrumEngineBpmUpdated(this);
    setSequenceActivationLock(false);
}

// Resets the tempo as well as the song; newDefaultSequence alone keeps the current tempo.
void DrumMachine::newDefaultDocument()
{
    theBpm_.store(kDefaultBpm);
    if (delegate)
        delegate->onDrumMachineUpdatedBpm(this);
    if (engineDelegate)
        engineDelegate->onDrumEngineBpmUpdated(this);
    newDefaultSequence();
}

void DrumMachine::newDefaultSequence()
{
    if (!areSoundsLoaded_)
        return;
    clearAll();
    currentDisplayedStyle_ = kDefaultDisplayedStyle;
    resetSubCategory_ = true;
    if (delegate) {
        delegate->onDrumMachineRefreshProject(this);
        delegate->onDrumMachineTransportChanged(this);
        delegate->onDrumMachineSequenceReloaded(this);
    }
}

// Builds up to six sections, each from a substyle drawn near the current tempo and a pattern taken
// from it by fixed index. A section whose substyle is missing or has too few patterns is left out,
// so the song can be shorter.
void DrumMachine::randomizeWithCategory(const DrumMachineFile::Ptr& style, NXRandom& random)
{
    if (!style)
        return;
    if (engineDelegate)
        engineDelegate->onDrumEngineLoopSetActive(this, false, 0, 0);
    if (delegate)
        delegate->onDrumMachineTransportChanged(this);
    setSequenceActivationLock(true);
    // Only the slots are cleared. Old snaps stay available for reuse while the sections are built,
    // and the unused ones go at the end.
    theSequenceList_.clear();

    // Which pattern of a substyle each section plays, and which fill ends sections 1 to 3.
    constexpr std::array<int, 6> kPattern = {0, 1, 3, 2, 4, 7};
    // Both tables are indexed by section, and -1 means no fill: section 3 plays pattern 2 and
    // draws fill 6.
    constexpr std::array<int, 6> kFill = {-1, 5, 5, 6, -1, -1};
    constexpr float kRange = 30.0f;
    for (size_t i = 0; i < kPattern.size(); ++i) {
        const auto substyle = style->randomChildCloserToBpm(currentBpm(), kRange, random);
        if (!substyle || static_cast<size_t>(kPattern[i]) >= substyle->childs().size())
            continue;
        const auto& pattern = substyle->childs()[static_cast<size_t>(kPattern[i])];
        const int beats = pattern->beatsDuration();
        // Kept as an index because the appends and the insert below may move the list's storage.
        const size_t first = theSequenceList_.size();
        const auto snap = snapsFindOrAddFile(pattern);
        appendSlot(snap);
        // A pattern of four beats or fewer sounds three times in sections 1 to 4; the first and
        // last sections play theirs once.
        if (beats <= 4 && i >= 1 && i <= 4) {
            appendSlot(snap);
            appendSlot(snap);
        }
        if (kFill[i] >= 0) {
            const auto fillStyle = style->randomChildCloserToBpm(currentBpm(), kRange, random);
            if (fillStyle && static_cast<size_t>(kFill[i]) < fillStyle->childs().size()) {
                const auto& fill = fillStyle->childs()[static_cast<size_t>(kFill[i])];
                // A fill shorter than the pattern plays over the end of the section's last slot;
                // one as long or longer gets a slot of its own.
                if (fill->beatsDuration() < beats) {
                    theSequenceList_.back().fillOut = snapsFindOrAddFile(fill);
                    // The plain copy goes in before the slot that carries the fill, so an 8-beat
                    // pattern with a 4-beat fill runs 16 beats and the fill closes them. The index
                    // in first then points at the plain copy, which takes the crash.
                    if (beats == 8) // the fill ends the second of two slots
                        theSequenceList_.insert(theSequenceList_.end() - 1, {snap, nullptr, nullptr, false, 0});
                } else {
                    appendSlot(snapsFindOrAddFile(fill));
                }
            }
        }
        if (i > 0)
            theSequenceList_[first].hasCymbal = true;
    }
    reassignSequenceBeatPositions();
    purgeUnreferencedSnaps();
    setSequenceActivationLock(false);
    if (delegate)
        delegate->onDrumMachineSequenceReloaded(this);
}

void DrumMachine::randomizeSequence(NXRandom& random)
{
    // An empty library leaves the current song untouched, as there is nothing to draw from.
    if (theFilesList_.empty())
        return;
    constexpr int kGrooves = 32;
    setSequenceActivationLock(true);
    clearAll();
    for (int i = 0; i < kGrooves; ++i) {
        const auto pick = random.randomizeIntFromTo(0, static_cast<int>(theFilesList_.size()));
        appendSlot(snapsFindOrAddFile(theFilesList_[static_cast<size_t>(pick)]));
    }
    reassignSequenceBeatPositions();
    setSequenceActivationLock(false);
}

std::string DrumMachine::loadSavePath() const { return (places_.documents / "drumMachine.xml").string(); }

bool DrumMachine::save() const
{
    const CXText::Text path(loadSavePath());
    return CXText::Text(saveAsXml()).Save(&path);
}

void DrumMachine::load()
{
    CXText::Text text;
    const CXText::Text path(loadSavePath());
    if (!text.Load(&path))
        text.clear(); // no file: the default song
    // The temporary tree lives until loadFromXml returns, which is enough because only the text is
    // ever kept.
    loadFromXml(NXXmlNode::parseText(text).get(), text);
}
