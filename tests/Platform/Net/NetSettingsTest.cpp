// The network settings as a user may write them in the settings file.

#include "Platform/Net/NetSettings.h"

#include <gtest/gtest.h>

namespace {

using Platform::DefaultsArray;
using Strings = std::vector<std::string>;

TEST(NetSettings, ListsReadFromArraysOrSeparatedText)
{
    auto defaults = Platform::UserDefaults::InMemory();
    EXPECT_EQ(Platform::NetSettings::FromDefaults(*defaults).httpPlainHosts, Strings{});

    defaults->SetString("httpPlainHosts", " 127.0.0.1, studio.local  nas,");
    defaults->SetObject("storeUrlSchemes", DefaultsArray{"tonestore", 5, "apps store"});
    defaults->SetString("extraCaFile", "/etc/tonewell/ca.pem");
    defaults->SetInteger("wifiInterface", 3);
    const auto settings = Platform::NetSettings::FromDefaults(*defaults);
    EXPECT_EQ(settings.httpPlainHosts, (Strings{"127.0.0.1", "studio.local", "nas"}));
    EXPECT_EQ(settings.storeUrlSchemes, (Strings{"tonestore", "apps", "store"}));
    EXPECT_EQ(settings.extraCaFile, "/etc/tonewell/ca.pem");
    EXPECT_EQ(settings.wifiInterface, "") << "a setting of the wrong kind falls to its default";
}

} // namespace
