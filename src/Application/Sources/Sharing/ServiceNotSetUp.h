#pragma once
// What a sharing service shows, and all it does, when this build has no address or client
// credentials for it.

inline constexpr const char* kServiceNotSetUp = "This service is not set up in this build.";
