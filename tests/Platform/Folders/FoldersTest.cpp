/*
 * Resolves the program's folders from a made-up set of environment variables, so the results do
 * not depend on the machine running the tests. One test covers the XDG variables with their
 * fallbacks under HOME, the other the single root that overrides them.
 */
#include "Platform/Folders/Folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using Platform::Folders;

namespace {

Folders::EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables)
{
    // The lambda owns the map, so the returned pointers stay valid while it lives. An unset
    // variable gives null, as getenv does.
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto it = variables.find(name);
        return it == variables.end() ? nullptr : it->second.c_str();
    };
}

} // namespace

TEST(Folders, FollowTheXdgVariablesAndFallBackUnderHome)
{
    // XDG paths must be absolute, so the relative cache path is dropped for the default under
    // HOME. The temporary folder loses its trailing slash and gets no program name.
    const Folders set = Folders::FromEnvironment(FakeEnvironment({{"HOME", "/home/ana"},
                                                                  {"XDG_CONFIG_HOME", "/cfg"},
                                                                  {"XDG_CACHE_HOME", "relative/ignored"},
                                                                  {"TMPDIR", "/scratch/"}}));
    EXPECT_EQ(set.Config(), "/cfg/tonewell");
    EXPECT_EQ(set.Caches(), "/home/ana/.cache/tonewell");
    EXPECT_EQ(set.Private(), "/home/ana/.local/share/tonewell");
    EXPECT_EQ(set.Documents(), "/home/ana/Documents/Tonewell");
    EXPECT_EQ(set.Temporary(), "/scratch");

    const Folders bare = Folders::FromEnvironment(FakeEnvironment({{"HOME", "/home/ana"}}));
    EXPECT_EQ(bare.Temporary(), "/tmp");
}

TEST(Folders, TonewellHomePutsEveryWritableFolderUnderOneRoot)
{
    const Folders set = Folders::FromEnvironment(FakeEnvironment(
        {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "/cfg"}, {"TONEWELL_HOME", "/t"}, {"TONEWELL_RESOURCES", "/res"}}));
    for (const auto* folder : {&set.Documents(), &set.Private(), &set.Caches(), &set.Config(), &set.Temporary()})
        EXPECT_EQ(folder->parent_path(), "/t") << *folder;
    EXPECT_NE(set.Documents(), set.Private());
    EXPECT_EQ(set.Resources(), "/res");
}
