// The bridge's documents: one folder per project in the working folder, holding the project
// file, the application's preset ("tracks.xml"), one rig preset per track and the audio.
// A name from the user is checked before anything happens, and the folder it names must be
// a direct child of the working folder before anything is moved, copied or deleted; a
// project that does not load changes nothing on disk.

#include "Application/Sources/Daw/DawMultiTrax.h"

#include "Application/Sources/Daw/Documents/DefaultProject.h"
#include "Application/Sources/Daw/MixerRows.h"
#include "Application/Sources/Daw/Documents/DocumentFolders.h"
#include "Application/Sources/Daw/Documents/OldFormatConversion.h"
#include "Application/Sources/Daw/Documents/UnusedAudio.h"
#include "Application/Sources/Daw/Nodes/ChannelTypes.h"
#include "Application/Sources/Daw/Nodes/ClipFiles.h"
#include "Application/Sources/Engine/DspEngine.h"
#include "DAW/Actions/AddClipActions.h"
#include "DAW/ProjectIds.h"
#include "MTK/Nxux/CXText.h"
#include "Platform/Defaults/UserDefaults.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;

namespace {

juce::String nameOf(const char* name) { return name != nullptr ? juce::String::fromUTF8(name) : juce::String(); }

bool readText(const juce::File& file, CXText::Text& text)
{
    const CXText::Text path(file.getFullPathName().toStdString());
    return file.existsAsFile() && text.Load(&path);
}

bool writeText(const juce::File& file, const CXText::Text& text)
{
    const CXText::Text path(file.getFullPathName().toStdString());
    return text.Save(&path);
}

// Why nothing can be written into the folder: made or not, a probe file shows whether the
// folder refuses it (permissions, a read-only or full disk), with the system's own words.
juce::String writeProblem(const juce::File& folder)
{
    if (const auto made = folder.createDirectory(); made.failed())
        return made.getErrorMessage();
    const auto probe = folder.getNonexistentChildFile(".write-probe", "", false);
    const std::string path = probe.getFullPathName().toStdString();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const int failure = file == nullptr ? errno : 0;
    bool written = file != nullptr && std::fputs("x", file) >= 0;
    written = file != nullptr && std::fclose(file) == 0 && written;
    const int closeFailure = errno;
    std::remove(path.c_str());
    if (failure != 0)
        return std::strerror(failure);
    return written ? juce::String("the files could not be written") : juce::String(std::strerror(closeFailure));
}

} // namespace

void DawMultiTrax::SetWorkingFolder(const char* folder) { workingFolder_ = juce::File(nameOf(folder)); }

juce::File DawMultiTrax::currentFolder() const
{
    auto* project = engine_.getProject();
    return project != nullptr ? project->getFile().getParentDirectory() : juce::File();
}

// ---------------------------------------------------------------- creating and opening

bool DawMultiTrax::createNewProject(const juce::File& folder, const juce::String& name)
{
    if (folder.createDirectory().failed())
        return false;
    auto created = DefaultProject::create(DefaultProject::projectFileIn(folder, name), name, wantsDrums_);
    if (created == nullptr || !setCurrentProject(created.get()))
        return false;
    project_ = std::move(created);
    masterFx_->ApplyDefaults();
    project_->save();
    defaults_.SetBool("dawGridOn", true);
    engine_.getTransport()->setPunchEnabled(false);
    return true;
}

bool DawMultiTrax::refuseDocument(const juce::String& problem)
{
    documentProblem_ = problem;
    return false;
}

bool DawMultiTrax::DocumentNew(const char* name)
{
    const auto documentName = nameOf(name);
    documentProblem_ = {};
    documentNotice_ = {};
    if (DocumentFolders::folderOf(workingFolder_, documentName) == juce::File())
        return refuseDocument(DocumentFolders::refusal(workingFolder_, documentName));
    if (!DocumentClose())
        return refuseDocument("the open project " + documentName_ + " could not be saved");
    SetPosition(0);
    // A new document never goes into a folder that exists: it gets the next free name,
    // which becomes its name, so that opening that name finds it again.
    if (const auto made = workingFolder_.createDirectory(); made.failed())
        return refuseDocument(workingFolder_.getFullPathName() + " cannot be made: " + made.getErrorMessage());
    const auto folder = workingFolder_.getNonexistentChildFile(documentName, "", true);
    if (!createNewProject(folder, folder.getFileName()))
        return refuseDocument("a new project cannot be written in " + folder.getFullPathName() + ": " +
                              writeProblem(folder));
    documentName_ = folder.getFileName();
    return true;
}

bool DawMultiTrax::DocumentOpen(const char* name)
{
    const auto documentName = nameOf(name);
    documentProblem_ = {};
    documentNotice_ = {};
    const auto folder = DocumentFolders::folderOf(workingFolder_, documentName);
    if (folder == juce::File())
        return refuseDocument(DocumentFolders::refusal(workingFolder_, documentName));
    if (const auto link = DocumentFolders::linkLeavingFolder(folder); link != juce::File())
        return refuseDocument(link.getFullPathName() + " is a link leading out of the project's folder");
    if (!DocumentClose())
        return refuseDocument("the open project " + documentName_ + " could not be saved");
    const auto file = DefaultProject::projectFileIn(folder, documentName);
    DefaultProject::removeStaleTemporaries(file);
    if (!file.exists()) {
        // A folder without a project file is a new document, or one of the old recorder:
        // the files already there stay, and the old tracks are taken over.
        if (!createNewProject(folder, documentName))
            return refuseDocument("a new project cannot be written in " + folder.getFullPathName() + ": " +
                                  writeProblem(folder));
        OldFormatConversion::convert(*this, folder);
    }
    auto opened = std::make_unique<Project>(file, DefaultProject::kProjectFileExtension);
    // A project file that does not load (cut short, not a project) is left as it is.
    if (const auto loaded = opened->loadFrom(file); loaded.failed())
        return refuseDocument(file.getFileName() + ": " + loaded.getErrorMessage());
    // An empty "Core" is filled before the upgrade, which would otherwise give it audio
    // tracks without the channels they connect to.
    DefaultProject::sanitizeProject(*opened, wantsDrums_);
    DefaultProject::updatePhoneVersionToPad(*opened);
    if (!setCurrentProject(opened.get()))
        return refuseDocument(file.getFileName() + ": its channels cannot be connected");
    project_ = std::move(opened);
    documentName_ = documentName;
    documentNotice_ = DefaultProject::channelsLeftOut(*project_);
    removeUnusedFilesFromProject();
    updateTotalDuration();
    CXText::Text appXml;
    if (dspEngine_ != nullptr && readText(folder.getChildFile("tracks.xml"), appXml))
        dspEngine_->CurrentPresetXmlDrumsLoad(appXml);
    LoadPresetXmlForTrack(GetArmedTrack());
    masterFx_->ReloadFromItem();
    return true;
}

void DawMultiTrax::removeUnusedFilesFromProject()
{
    auto* project = engine_.getProject();
    if (project == nullptr)
        return;
    std::set<juce::String> used;
    const auto core = project->getMainGroup().findItemWithName("Core");
    for (const auto& channel : core.getNode())
        for (const auto& clip : channel)
            if (clip.hasType(Ids::AUDIOCLIP) || clip.hasType(Ids::AUDIOFREEZECLIP))
                used.insert(clip[Ids::audioFile].toString());
    UnusedAudio::setAside(project->getAudioDir(), used);
}

// ---------------------------------------------------------------- saving and closing

bool DawMultiTrax::DocumentSave()
{
    auto* project = engine_.getProject();
    if (project == nullptr)
        return true;
    // The rig is the track being frozen, and the project is offline: nothing is saved.
    if (IsBounceModeActive())
        return false;
    bool saved = project->save().wasOk();
    saved = saveAppXml() && saved;
    return SavePresetXmlForTrack(GetArmedTrack()) && saved;
}

bool DawMultiTrax::saveAppXml()
{
    const auto folder = currentFolder();
    if (dspEngine_ == nullptr || folder == juce::File())
        return true;
    CXText::Text text;
    dspEngine_->CurrentPresetXmlSave(text);
    return writeText(folder.getChildFile("tracks.xml"), text);
}

bool DawMultiTrax::SavePresetXmlForTrack(int track)
{
    const auto folder = currentFolder();
    if (dspEngine_ == nullptr || folder == juce::File())
        return true;
    CXText::Text text;
    dspEngine_->CurrentPresetXmlSave(text);
    const bool saved = writeText(folder.getChildFile("trackPreset" + juce::String(track) + ".xml"), text);
    return saveAppXml() && saved;
}

void DawMultiTrax::LoadPresetXmlForTrack(int track)
{
    const auto folder = currentFolder();
    if (dspEngine_ == nullptr || folder == juce::File())
        return;
    const auto file = folder.getChildFile("trackPreset" + juce::String(track) + ".xml");
    CXText::Text text;
    if (readText(file, text) && dspEngine_->CurrentPresetXmlLoad(text, false))
        return;
    // A missing preset starts as the rig of the moment; a damaged one is kept as it is
    // (the next save writes the rig over it).
    if (!file.exists())
        SavePresetXmlForTrack(track);
}

bool DawMultiTrax::DocumentClose()
{
    TransportStop();
    RunMainThreadTasks();
    DocumentSave();
    auto* project = engine_.getProject();
    // A project that cannot be saved stays open, under its name, so nothing in it is lost.
    if (project != nullptr && project->save().failed())
        return false;
    documentName_ = {};
    if (project != nullptr)
        unbindProject();
    return true;
}

void DawMultiTrax::unbindProject()
{
    setCurrentProject(nullptr);
    project_.reset();
}

// ---------------------------------------------------------------- rename, duplicate, delete

bool DawMultiTrax::DocumentRename(const char* name) { return moveOrCopyDocument(nameOf(name), false); }

bool DawMultiTrax::DocumentDuplicate(const char* name) { return moveOrCopyDocument(nameOf(name), true); }

bool DawMultiTrax::moveOrCopyDocument(const juce::String& newName, bool copy)
{
    const auto oldName = documentName_;
    const auto from = DocumentFolders::folderOf(workingFolder_, oldName);
    const auto to = DocumentFolders::folderOf(workingFolder_, newName);
    // Onto an existing name (the document's own included) nothing happens.
    if (from == juce::File() || to == juce::File() || !from.isDirectory() || to.exists())
        return false;
    if (!DocumentClose())
        return false;
    const bool placed = copy ? from.copyDirectoryTo(to) : from.moveFileTo(to);
    const auto undo = [&] {
        if (copy)
            to.deleteRecursively();
        else if (!from.exists())
            to.moveFileTo(from);
        DocumentOpen(oldName.toRawUTF8());
        return false;
    };
    if (!placed)
        return undo();
    const auto oldFile = DefaultProject::projectFileIn(to, oldName);
    const auto newFile = DefaultProject::projectFileIn(to, newName);
    if (oldFile != newFile && (newFile.exists() || !oldFile.moveFileTo(newFile)))
        return undo();
    return DocumentOpen(newName.toRawUTF8());
}

bool DawMultiTrax::DocumentDelete()
{
    const auto folder = DocumentFolders::folderOf(workingFolder_, documentName_);
    if (folder == juce::File())
        return false;
    DocumentClose();
    // Deleting is what was asked: a project that could not be saved is let go too.
    if (engine_.getProject() != nullptr)
        unbindProject();
    return folder.isDirectory() && folder.deleteRecursively();
}

// ---------------------------------------------------------------- tracks of the document

bool DawMultiTrax::TrackHasData(int track) const
{
    const auto& record = tracks_[static_cast<std::size_t>(track)];
    if (record.nodeUid < 0 || record.node == nullptr)
        return false;
    return record.node->getItem().getNode().getChildWithName(Ids::AUDIOCLIP).isValid();
}

bool DawMultiTrax::Touched()
{
    auto* project = engine_.getProject();
    if (project == nullptr || dspEngine_ == nullptr)
        return false;
    const bool presetTouched = dspEngine_->CurrentPresetTouched();
    return presetTouched || project->hasChangedSinceSaved();
}

void DawMultiTrax::ResetUndoManager()
{
    if (auto* project = engine_.getProject())
        project->getUndoManager()->clearUndoHistory();
}

bool DawMultiTrax::DocumentReplaceTrack(int track, const char* path, bool /*unused*/)
{
    auto* project = engine_.getProject();
    auto& record = Track(track);
    const juce::File source(nameOf(path));
    if (project == nullptr || record.nodeUid < 0 || record.node == nullptr || !source.existsAsFile())
        return false;
    const auto base = ClipFiles::takeBaseName(record.GetProperty(Ids::channelName).toString());
    const auto audio = project->getAudioDir();
    if (audio.createDirectory().failed())
        return false;
    const auto destination = audio.getNonexistentChildFile(base, ".wav", true);
    if (!source.moveFileTo(destination))
        return false;
    auto item = record.node->getItem();
    project->newTransaction("Paste Audio");
    auto& node = item.getNode();
    while (node.getNumChildren() > 0)
        node.removeChild(node.getNumChildren() - 1, project->getUndoManager());
    // Through the undo manager, so that one undo takes the new clip away as it brings the
    // old ones back (the action adds its clip outside the tree's undo).
    project->getUndoManager()->perform(new Vorn::DAW::Actions::AddClipActionFromFile(destination, item, 0, 120.0));
    node.setProperty(Ids::edited, true, project->getUndoManager());
    resetMixer(record, false);
    record.SetProperty(Ids::fxButton, false);
    DocumentSave();
    if (auto* graph = engine_.getAudioGraph())
        graph->setNonRealtime(false);
    engine_.getTransport()->setNonRealtime(false);
    updateTotalDuration();
    return true;
}

void DawMultiTrax::resetMixer(DawTrack& record, bool withEq)
{
    const bool tablet = masterFx_->IsOctoTrack();
    record.SetProperty(Ids::volumeFader, MixerRows::kUnityFader);
    record.SetProperty(Ids::panSlider, 0.5);
    record.SetProperty(Ids::auxFader1, masterFx_->GetFactoryParameter(3));
    if (tablet) {
        record.SetProperty(Ids::auxFader2, masterFx_->GetFactoryParameter(4));
        if (withEq)
            for (const auto* knob : {&Ids::eqHiKnob, &Ids::eqMidKnob, &Ids::eqLowKnob})
                record.SetProperty(*knob, 0.5);
    }
}

void DawMultiTrax::CleanupCurrentDocument()
{
    if (tracks_.size() <= 1)
        return;
    auto* project = engine_.getProject();
    for (std::size_t i = 0; i + 1 < tracks_.size(); ++i) {
        auto& record = tracks_[i];
        resetMixer(record, true);
        for (const auto* flag : {&Ids::fxButton, &Ids::muteButton, &Ids::soloButton})
            record.SetProperty(*flag, false);
        if (record.node != nullptr && project != nullptr) {
            auto& node = record.node->getItem().getNode();
            while (node.getNumChildren() > 0)
                node.removeChild(node.getNumChildren() - 1, project->getUndoManager());
        }
    }
    SoloButtonPressed();
}
