#pragma once
// Decides when a pattern's preview starts and stops. A press previews after 0.3 s; pressing
// another pattern within that time replaces the pending one; pressing the playing (or
// pending) one again stops it. A preview needs both the user's switch (enabled) and the
// screen's leave (allowed); turning either off stops what plays or waits. The sound itself
// is the screen controller's (onPlayPreview).

#include "Application/Sources/DrumsMachine/Gui/TWDrumsDelegates.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenLinks.h"

#include <memory>

class TWDrumsPreviewManager : public TWDrumsFilesUtilitiesDelegate {
public:
    static constexpr double kStartSeconds = 0.3;

    TWDrumsPreviewManager();
    ~TWDrumsPreviewManager() override;
    TWDrumsPreviewManager(const TWDrumsPreviewManager&) = delete;
    TWDrumsPreviewManager& operator=(const TWDrumsPreviewManager&) = delete;

    // True when the press will preview (false while not allowed or not enabled, and for a
    // second press, which stops).
    bool onStartPreview(const DrumMachineFile::Ptr& file);
    void onStopPreview() { doStopPreview(); }
    bool isPreviewingFile(const DrumMachineFile::Ptr& file) const;
    DrumMachineFile::Ptr currentPreview() const { return currentlyPlayingFile_.lock(); }
    void setPreviewAllowed(bool allowed);
    void onTogglePreviewMode() { onSetTWDrumsFilePreviewEnabled(!isPreviewEnabled_); }
    void cancelRequest();
    bool doStartPreview(const DrumMachineFile::Ptr& file);
    void doStopPreview();
    void setDefaultValues();

    // Plays at once.
    void onPreviewTWDrumsFile(const DrumMachineFile::Ptr& file) override;
    // Stays off while the drum machine plays.
    void onSetTWDrumsFilePreviewEnabled(bool enabled) override;
    bool onGetTWDrumsFilePreviewEnabled() const override { return isPreviewEnabled_; }

    bool isPreviewEnabled() const { return isPreviewEnabled_; }
    bool isPreviewAllowed() const { return isPreviewAllowed_; }
    void setController(const std::shared_ptr<ITWDrumsViewController>& controller) { controller_ = controller; }
    void setRotaryController(const std::shared_ptr<TWDrumsPreviewClient>& rotary) { rotaryController_ = rotary; }
    void setListController(const std::shared_ptr<TWDrumsPreviewClient>& list) { listController_ = list; }

private:
    void play(const DrumMachineFile::Ptr& file) const;
    template <typename Call>
    void tellClients(Call call) const;

    bool isPreviewEnabled_ = false;
    bool isPreviewAllowed_ = false;
    std::weak_ptr<DrumMachineFile> currentlyPlayingFile_;
    std::weak_ptr<ITWDrumsViewController> controller_;
    std::weak_ptr<TWDrumsPreviewClient> rotaryController_;
    std::weak_ptr<TWDrumsPreviewClient> listController_;
};
