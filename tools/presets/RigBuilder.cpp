/*
 * Builds rigs by driving a real application engine that has no audio device and keeps its files in
 * a temporary folder. PresetXml first checks the product codes, then selects the amp and the four
 * slots, then applies the settings, and last reads the engine's state back as XML. The engine is
 * kept from one rig to the next. A refused setting can leave it half set up, which does no harm
 * because the next rig selects every section again.
 */
#include "RigBuilder.h"

#include "Application/Sources/AppEngine/KelvoAppEngine.h"
#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Startup/ControlRange.h"
#include "Application/Sources/Startup/LaunchOptions.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/Folders/Folders.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int kFirstStompSlot = 1, kStompSlots = 4, kAmpSection = 5;
constexpr int kAmpBypass = 11, kAmpMicrophone = 13;
constexpr float kOn = 0.0f; // a bypass row at 0 lets the stomp play

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test comes first: for a shorter text the subtraction would wrap round and substr
    // would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The stomp's bypass row, found by its name.
int StompBypassRow(int stomp)
{
    // A row's place in the list is also its parameter number, so the index can go straight to
    // setParameter.
    const auto rows = StompParameterRows(stomp);
    for (size_t r = 0; r < rows.size(); ++r)
        if (EndsWith(rows[r].name, " Bypass") || EndsWith(rows[r].name, " bypass"))
            return static_cast<int>(r);
    return -1;
}

} // namespace

// The order of the members matters, as they are constructed from top to bottom: JUCE first, then
// the root the folders need, the folders the file manager needs and the sink the alerts need. The
// application comes last because it is given pointers to the others.
struct RigBuilder::Engine {
    // The process number in the folder's name keeps two builders running side by side in separate
    // processes out of each other's files.
    Engine()
        : root(std::filesystem::temp_directory_path() / ("tonewell-rig-" + std::to_string(getpid()))),
          folders(Platform::Folders::UnderRoot(root, TONEWELL_SOURCE_RESOURCES)), files(folders),
          defaults(Platform::UserDefaults::InMemory()), alerts(alertSink)
    {
        KelvoAppServices services;
        services.defaults = defaults.get();
        services.files = &files;
        services.alerts = &alerts;
        services.notifications = &notifications;
        services.audioConfig.kind = AudioIOConfig::Kind::Null;
        app = std::make_unique<KelvoAppEngine>(services);
        app->initEngine();
        // Every model starts on its factory defaults, whatever rig was built before.
        app->setRetainSettings(false);
    }
    ~Engine()
    {
        // The application must go before its folder does. Left to the members' own destruction, it
        // would outlive the removal below.
        app.reset();
        // With an error code the removal reports failure instead of throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    std::filesystem::path root;
    Platform::Folders folders;
    NXFileManager files;
    std::unique_ptr<Platform::UserDefaults> defaults;
    Platform::HeadlessAlertSink alertSink;
    UXDeferredAlert alerts;
    Platform::NotificationCenter notifications;
    std::unique_ptr<KelvoAppEngine> app;
};

RigBuilder::RigBuilder() : engine_(std::make_unique<Engine>()) {}
// Defined here because the header only declares Engine, and the unique pointer needs the full type
// to delete it.
RigBuilder::~RigBuilder() = default;

bool RigBuilder::ParseSetting(const std::string& text, RigSetting& setting)
{
    std::string error;
    // A made-up command line goes through the program's own parser, so both accept the same
    // spelling. The result is left untouched when the text is refused.
    const LaunchOptions options = LaunchOptions::Parse({"--set", text}, error);
    if (!error.empty() || options.parameters.size() != 1)
        return false;
    setting = {options.parameters[0].section, options.parameters[0].parameter, options.parameters[0].position};
    return true;
}

std::string RigBuilder::PresetXml(const RigDescription& rig, std::string& error)
{
    KelvoAppEngine& app = *engine_->app;
    const int amp = KelvoAppEngine::indexForAmpProductCode(rig.amp);
    // Turning the index back into a code catches an unknown name, whatever index the lookup gives
    // for it.
    if (KelvoAppEngine::productCodeForAmpIndex(amp) != rig.amp) {
        error = "unknown amp \"" + rig.amp + "\"";
        return {};
    }
    if (rig.stomps.size() > kStompSlots) {
        error = "at most four stomps";
        return {};
    }
    std::vector<int> stomps;
    for (const auto& code : rig.stomps) {
        const int stomp = KelvoAppEngine::indexForStompProductCode(code);
        if (KelvoAppEngine::productCodeForStompIndex(stomp) != code) {
            error = "unknown stomp \"" + code + "\"";
            return {};
        }
        stomps.push_back(stomp);
    }

    // Selecting a model loads its factory defaults, so all selections come before the first
    // setting; the other way round they would wipe it.
    app.selectInSection(kAmpSection, amp);
    for (int slot = 0; slot < kStompSlots; ++slot) {
        const int section = kFirstStompSlot + slot;
        const bool placed = slot < static_cast<int>(stomps.size());
        // Slots past the end of the list are emptied, or a stomp from the previous rig would
        // remain: with two stomps given, slots 3 and 4 are cleared.
        const int stomp = placed ? stomps[static_cast<size_t>(slot)] : ProductCodes::kEmptyStompIndex;
        app.selectInSection(section, stomp);
        if (placed && stomp != ProductCodes::kEmptyStompIndex)
            app.setParameter(StompBypassRow(stomp), kOn, section);
    }

    for (const auto& set : rig.settings) {
        const bool ampSection = set.section == kAmpSection;
        const bool stompSection = set.section >= kFirstStompSlot && set.section < kFirstStompSlot + kStompSlots;
        const int model = app.getEffectSelectedInSection(set.section);
        // A section outside 1 to 5 counts as having no rows, so the row test below refuses it.
        const int rows = ampSection     ? static_cast<int>(AmpParameterRows(model).size())
                         : stompSection ? static_cast<int>(StompParameterRows(model).size())
                                        : 0;
        if (stompSection && model == ProductCodes::kEmptyStompIndex) {
            error = "section " + std::to_string(set.section) + " holds no stomp";
            return {};
        }
        // Rows 11 to 13 belong to the amp section whatever the length of the model's own row list,
        // and the cabinet and microphone take an index rather than a position.
        const bool virtualAmpRow = ampSection && set.row >= kAmpBypass && set.row <= kAmpMicrophone;
        if (!std::isfinite(set.position) || set.row < 0 || (set.row >= rows && !virtualAmpRow)) {
            error = "section " + std::to_string(set.section) + " has no row " + std::to_string(set.row);
            return {};
        }
        // The model's own rows take the ranges the program's --set holds to.
        if (const std::string refused =
                virtualAmpRow ? std::string()
                              : ControlRange::Refusal(*app.dspEngine(), set.section, set.row, set.position);
            !refused.empty()) {
            error = refused;
            return {};
        }
        // This runs after the stomps were switched on, so a setting on a bypass row can switch one
        // off again.
        app.setParameter(set.row, set.position, set.section);
    }
    return app.getCurrentPresetAsXML() + "\n";
}
