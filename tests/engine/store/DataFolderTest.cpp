// Where the save and settings go for each shape of environment a player's
// session can have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;

// An environment given as a table; names not in it are unset.
platform::EnvLookup envOf(const std::map<std::string, std::string>& vars) {
  // The table is captured by value because callers pass temporaries, as in envOf({}). A pointer
  // handed out points into that captured copy, so it must not be used after the lookup is gone.
  return [vars](const char* name) -> const char* {
    const auto it = vars.find(name);
    // Null stands for unset, as with getenv, while a name mapped to "" gives a pointer to an empty
    // string. The cases below need the two kept apart.
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

fs::path cwdHidden() { return fs::current_path() / ".skyjeep"; }

// One environment and the folder it must lead to. The fallback is left as nullopt because its path
// depends on where the test runs.
struct Case {
  const char* name;
  std::map<std::string, std::string> env;
  std::optional<fs::path> expected;  // empty: the current folder's .skyjeep
};

// The type of the pointer picks the overload that takes a lookup and a name. Default arguments do
// not carry through a function pointer, so the name is passed here, and it must match the one in
// cwdHidden().
void expectResolves(const Case& c, fs::path (*resolve)(const platform::EnvLookup&, std::string_view)) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(resolve(envOf(c.env), "skyjeep"), c.expected.value_or(cwdHidden()));
}

TEST(DataFolder, DataDirFollowsXdgDataHomeThenHome) {
  // A variable counts only if it holds an absolute path. With XDG_DATA_HOME "data" and HOME
  // "/home/p", the first is passed over and HOME gives /home/p/.local/share/skyjeep; with HOME
  // "home/p" alone, nothing is left but the current folder.
  const Case cases[] = {
      {"xdg set", {{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/p"}}, fs::path("/xdg/data/skyjeep")},
      {"xdg with trailing slash", {{"XDG_DATA_HOME", "/xdg/data/"}, {"HOME", "/home/p"}}, fs::path("/xdg/data/skyjeep")},
      {"xdg empty", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, fs::path("/home/p/.local/share/skyjeep")},
      {"xdg relative", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}}, fs::path("/home/p/.local/share/skyjeep")},
      {"xdg unset", {{"HOME", "/home/p"}}, fs::path("/home/p/.local/share/skyjeep")},
      {"only the config one set", {{"XDG_CONFIG_HOME", "/xdg/config"}, {"HOME", "/home/p"}},
       fs::path("/home/p/.local/share/skyjeep")},
      {"xdg set, no home", {{"XDG_DATA_HOME", "/xdg/data"}}, fs::path("/xdg/data/skyjeep")},
      {"home empty", {{"HOME", ""}}, std::nullopt},
      {"home relative", {{"HOME", "home/p"}}, std::nullopt},
      {"nothing set", {}, std::nullopt},
      {"both empty", {{"XDG_DATA_HOME", ""}, {"HOME", ""}}, std::nullopt},
  };
  for (const auto& c : cases) expectResolves(c, platform::userDataDir);
}

TEST(DataFolder, ConfigDirFollowsXdgConfigHomeThenHome) {
  // The same order as for data, but under .config. XDG_DATA_HOME must have no say here, just as
  // XDG_CONFIG_HOME has none above.
  const Case cases[] = {
      {"xdg set", {{"XDG_CONFIG_HOME", "/xdg/config"}, {"HOME", "/home/p"}}, fs::path("/xdg/config/skyjeep")},
      {"xdg empty", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}}, fs::path("/home/p/.config/skyjeep")},
      {"xdg relative", {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/p"}}, fs::path("/home/p/.config/skyjeep")},
      {"only the data one set", {{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/p"}},
       fs::path("/home/p/.config/skyjeep")},
      {"nothing set", {}, std::nullopt},
  };
  for (const auto& c : cases) expectResolves(c, platform::userConfigDir);
}

// The name is used as given below a data or config folder, and gets a leading dot only in the
// current folder.
TEST(DataFolder, AppNameNamesTheFolder) {
  const auto env = envOf({{"HOME", "/home/p"}});
  EXPECT_EQ(platform::userDataDir(env, "skyjeep-dev"), fs::path("/home/p/.local/share/skyjeep-dev"));
  EXPECT_EQ(platform::userConfigDir(envOf({}), "skyjeep-dev"), fs::current_path() / ".skyjeep-dev");
}

// Both sides read the real environment, so this holds on whatever machine runs it, where a fixed
// path would not.
TEST(DataFolder, PlainOverloadsReadTheProcessEnvironment) {
  EXPECT_EQ(platform::userDataDir(), platform::userDataDir([](const char* n) { return std::getenv(n); }));
  EXPECT_EQ(platform::userConfigDir(), platform::userConfigDir([](const char* n) { return std::getenv(n); }));
}

TEST(DataFolder, SaveFileIsRecordDbInTheDataFolder) {
  // Renaming this file would lose every player's progress.
  EXPECT_EQ(platform::saveFilePath("/home/p/.local/share/skyjeep"),
            fs::path("/home/p/.local/share/skyjeep/record.db"));
}

}  // namespace

// Unlike the two folders above, no app name is added: the last resort is the current folder
// itself, not a hidden one inside it.
TEST(DataFolder, DocumentsFollowXdgDocumentsDirThenHome) {
  const struct {
    const char* name;
    std::map<std::string, std::string> env;
    fs::path expected;
  } cases[] = {
      {"xdg set", {{"XDG_DOCUMENTS_DIR", "/xdg/docs"}, {"HOME", "/home/p"}}, "/xdg/docs"},
      {"xdg empty", {{"XDG_DOCUMENTS_DIR", ""}, {"HOME", "/home/p"}}, "/home/p/Documents"},
      {"xdg relative", {{"XDG_DOCUMENTS_DIR", "docs"}, {"HOME", "/home/p"}}, "/home/p/Documents"},
      {"xdg unset", {{"HOME", "/home/p"}}, "/home/p/Documents"},
      {"nothing set", {}, fs::current_path()},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::userDocumentsDir(envOf(c.env)), c.expected) << c.name;
}
