#pragma once
// Reading a foot-controller notification's information: a number, none when the
// notification carries no information of the engine's kind or lacks the key.

#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <array>
#include <optional>

inline std::optional<double> stompdeckInfoValue(const Platform::Notification& notice, const char* key)
{
    const auto* info = std::any_cast<StompdeckEngine::Info>(&notice.userInfo);
    if (!info)
        return std::nullopt;
    const auto found = info->find(key);
    return found == info->end() ? std::nullopt : std::optional<double>(found->second);
}

// The four LEDs of a notification of theirs; none when it carries none of their keys.
inline std::optional<std::array<bool, 4>> stompdeckLeds(const Platform::Notification& notice)
{
    std::array<bool, 4> leds{};
    bool any = false;
    for (std::size_t i = 0; i < leds.size(); ++i) {
        const auto value = stompdeckInfoValue(notice, StompdeckNotifications::kLedValueKeys[i]);
        any = any || value.has_value();
        leds[i] = value.value_or(0) != 0;
    }
    return any ? std::optional(leds) : std::nullopt;
}
