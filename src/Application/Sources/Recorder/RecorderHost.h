#pragma once
// What the recorder screen asks of the main screen that hosts it, beyond the panels' own
// calls: the interface lock of a freeze, the rig refreshed after a preset changed under it,
// the studio's project reloaded, the edition's default models, and the phone's
// master-effects page. Main thread. Every call does nothing by default.

#include <functional>
#include <memory>

class MasterFxViewController;

class RecorderHost {
public:
    virtual ~RecorderHost() = default;
    // True while a freeze renders: the interface takes no touches and shows "Optimizing...".
    virtual void disableGuiForBounce(bool /*disable*/) {}
    virtual void presetRecalled() {}
    virtual void reloadDawProject() {}
    virtual void applyDefaultModels() {}
    // The master-effects panel (the phone's master page, and reloaded with every project).
    virtual std::shared_ptr<MasterFxViewController> masterEffectsPanel() { return nullptr; }
    // The phone's page selector shows the recorder's page.
    virtual bool recorderPageSelected() { return true; }
    // The phone's pages scroll to the recorder's page and call `then` once the scroll ends,
    // with whether the recorder's page is the one shown then (false at once when the page is
    // refused), so what waits can start or give its button back.
    virtual void selectRecorderPageThen(std::function<void(bool onRecorderPage)> then) { then(true); }
    // The song player lets its song go before the project browser opens.
    virtual void unselectSong() {}
};
