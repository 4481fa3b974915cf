// Includes point down the layers: the real source tree passes, and every kind of upward or
// out-of-place include planted in a small tree is caught.
#include "layers/LayerChecker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fp::test {
namespace {

namespace fs = std::filesystem;

// Adds a separate failure for each violation, so one run lists them all instead of stopping at the
// first. FP_SOURCE_TREE has to be defined by the build as the path of the tree.
TEST(LayerCheckerTest, TheSourceTreeIncludesOnlyDownwards) {
  const auto problems = LayerChecker::Check(FP_SOURCE_TREE);
  for (const auto& p : problems) ADD_FAILURE() << p.Describe();
  EXPECT_TRUE(problems.empty());
}

// A scratch tree under the test's temporary folder, one per test case and process.
class PlantedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid());
    // Parameterised tests have slashes in their suite and test names, as in
    // "Layers/PlantedIncludeTest". Replacing them keeps the name a single folder directly under
    // the temporary one.
    std::replace(name.begin(), name.end(), '/', '_');
    root = fs::path(::testing::TempDir()) / name;
    // Leftovers of an interrupted run with the same process id would be read by Check and spoil
    // the counts.
    fs::remove_all(root);
    // Headers every case may point at.
    for (const char* f : {"platform/engine/Log.h", "platform/ui/Button.h", "platform/sdl/Backend.h", "art/ArtCatalog.h",
                          "core/SaveKeys.h", "level/LevelManager.h", "scenes/SceneCatalog.h", "app/Game.h"}) {
      // These headers include nothing and sit in known folders, so they add no violations of their
      // own. They exist so that Resolve can find them beside an including file.
      Write(f, "#pragma once\n");
    }
  }
  // Runs after a failed assertion too, so the folder does not outlive its test.
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Check opens the file. Writing to an existing path replaces its content.
    std::ofstream(root / file) << text;
  }
  fs::path root;
};

// One file to plant and the verdict expected for it. The name becomes part of the test's name, so
// it must be unique and use only letters, digits and underscores.
struct PlantCase {
  const char* name;
  const char* file;
  const char* text;
  const char* rule;  // a part of the reported rule; empty when the include is fine
};

// Takes the scratch tree from PlantedTree and the case from the parameter interface, so each case
// gets a freshly built tree of its own.
class PlantedIncludeTest : public PlantedTree, public ::testing::WithParamInterface<PlantCase> {};

// Plants the file among the clean headers and checks the whole tree. A case with an empty rule
// must give no violations, and each one found is shown as a failure; any other case must give
// exactly one, naming the planted file and containing the expected words.
TEST_P(PlantedIncludeTest, IsJudgedByTheLayerRules) {
  const PlantCase& c = GetParam();
  Write(c.file, c.text);
  const auto problems = LayerChecker::Check(root);
  if (std::string(c.rule).empty()) {
    for (const auto& p : problems) ADD_FAILURE() << p.Describe();
    return;
  }
  // Exactly one also proves that harmless includes in the same file pass: PlatformIncludesArt
  // plants an allowed include above the forbidden one. The assertion stops the test here, since
  // problems[0] is read next.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, c.file);
  EXPECT_NE(problems[0].rule.find(c.rule), std::string::npos) << problems[0].Describe();
  EXPECT_NE(problems[0].Describe().find(c.file), std::string::npos);
}

// Some cases reach less obvious paths. UpwardBesideTheFile writes "../scenes/SceneCatalog.h" from
// core/, which resolves to scenes/ and so compares rank 3 with rank 2. AppIncludesJson uses
// quotes, yet the third-party rule still applies. BackendIncludesSdlAndEngine names "Backend.h"
// without a folder and is resolved beside the file. UnknownFolder is reported for its folder, not
// for its include. QuotedHeaderOutsideTheTree has a path of a single part, which has no layer and
// is passed over. The lambda at the end turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Layers, PlantedIncludeTest,
    ::testing::Values(
        // Upward includes.
        PlantCase{"PlatformIncludesGame", "platform/ui/Panel.h", "#include \"core/SaveKeys.h\"\n", "platform may not include game code"},
        PlantCase{"PlatformIncludesArt", "platform/sdl/TextureCache.cpp", "#include \"platform/sdl/Backend.h\"\n#include \"art/ArtCatalog.h\"\n",
                  "platform may not include art"},
        PlantCase{"PlatformIncludesScenes", "platform/engine/Scene.cpp", "#include \"scenes/SceneCatalog.h\"\n", "platform may not include scenes"},
        PlantCase{"ArtIncludesGame", "art/items/Fruits.cpp", "#include \"level/LevelManager.h\"\n", "art may not include game code"},
        PlantCase{"ArtIncludesScenes", "art/ArtCatalog.cpp", "#include \"scenes/SceneCatalog.h\"\n", "art may not include scenes"},
        PlantCase{"GameIncludesScenes", "level/Press.cpp", "#include \"scenes/SceneCatalog.h\"\n", "game code may not include scenes"},
        PlantCase{"ScenesIncludeApp", "scenes/Splash.cpp", "#include \"app/Game.h\"\n", "scenes may not include app"},
        PlantCase{"UpwardBesideTheFile", "core/Wallet.cpp", "#include \"../scenes/SceneCatalog.h\"\n", "game code may not include scenes"},
        // Third-party headers outside their home.
        PlantCase{"GameIncludesSdl", "core/Wallet.cpp", "#include <SDL.h>\n", "SDL headers belong to the SDL backend"},
        PlantCase{"ScenesIncludeSdlMixer", "scenes/Splash.cpp", "#include <SDL2/SDL_mixer.h>\n", "SDL headers"},
        PlantCase{"OtherPlatformFolderIncludesSdl", "platform/ui/Image.cpp", "#include <SDL_render.h>\n", "SDL headers"},
        PlantCase{"GameIncludesSqlite", "level/Progress.cpp", "#include <sqlite3.h>\n", "SQLite headers belong to the platform layer"},
        PlantCase{"GameIncludesCurl", "promo/Catalogue.cpp", "#include <curl/curl.h>\n", "libcurl headers"},
        PlantCase{"GameIncludesJson", "ads/Settings.cpp", "#include <nlohmann/json.hpp>\n", "JSON (nlohmann) headers"},
        PlantCase{"AppIncludesJson", "app/Main.cpp", "#include \"nlohmann/json.hpp\"\n", "JSON (nlohmann) headers"},
        PlantCase{"PlatformIncludesCli11", "platform/engine/Log.cpp", "#include <CLI/CLI.hpp>\n", "CLI11 headers belong to the app"},
        PlantCase{"GameIncludesCli11", "level/Press.cpp", "#include <CLI/App.hpp>\n", "CLI11 headers"},
        // Within the platform layer.
        PlantCase{"EngineIncludesUi", "platform/engine/Object.cpp", "#include \"platform/ui/Button.h\"\n", "includes no other platform folder"},
        PlantCase{"GameIncludesTheSdlBackend", "menu/Settings.cpp", "#include \"platform/sdl/Backend.h\"\n", "included only by the app"},
        PlantCase{"UnknownFolder", "shop/Till.cpp", "#include \"core/SaveKeys.h\"\n", "not in the layer picture"},
        // Fine: downwards, sideways, beside the file, third-party at home, inside comments.
        PlantCase{"GameIncludesPlatform", "level/Press.cpp", "#include \"platform/engine/Log.h\"\n#include \"platform/ui/Button.h\"\n", ""},
        PlantCase{"GameIncludesGameAndArt", "result/Coins.cpp", "#include \"level/LevelManager.h\"\n#include \"art/ArtCatalog.h\"\n", ""},
        PlantCase{"ArtIncludesPlatform", "art/ArtCatalog.cpp", "#include \"art/ArtCatalog.h\"\n#include \"platform/engine/Log.h\"\n", ""},
        PlantCase{"ScenesIncludeEverythingBelow", "scenes/Splash.cpp",
                  "#include \"scenes/SceneCatalog.h\"\n#include \"core/SaveKeys.h\"\n#include \"art/ArtCatalog.h\"\n#include \"platform/ui/Button.h\"\n", ""},
        PlantCase{"AppIncludesCli11", "app/CommandLine.cpp", "#include <CLI/CLI.hpp>\n", ""},
        PlantCase{"AppIncludesTheSdlBackend", "app/Main.cpp", "#include \"platform/sdl/Backend.h\"\n#include \"scenes/SceneCatalog.h\"\n", ""},
        PlantCase{"BackendIncludesSdlAndEngine", "platform/sdl/Window.cpp", "#include <SDL.h>\n#include \"Backend.h\"\n#include \"platform/engine/Log.h\"\n", ""},
        PlantCase{"PlatformIncludesSqliteAndJson", "platform/prefs/Store.cpp", "#include <sqlite3.h>\n#include <nlohmann/json.hpp>\n", ""},
        PlantCase{"IncludesInsideComments", "platform/ui/Panel.h",
                  "// #include \"core/SaveKeys.h\"\n/* #include <SDL.h>\n#include \"scenes/SceneCatalog.h\" */\nconst char* s = \"/*\";\n#include \"platform/engine/Log.h\"\n", ""},
        PlantCase{"QuotedHeaderOutsideTheTree", "core/Wallet.cpp", "#include \"stb_image.h\"\n#include <vector>\n", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlantedTree, EveryUpwardIncludeIsReportedWithItsLine) {
  Write("platform/ui/Panel.cpp", "#include \"platform/ui/Button.h\"\n\n#include \"core/SaveKeys.h\"\n  #  include \"scenes/SceneCatalog.h\"\n");
  const auto problems = LayerChecker::Check(root);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_EQ(problems[0].included, "\"core/SaveKeys.h\"");
  EXPECT_EQ(problems[1].line, 4);
  // Pins the complete message: file, line, the include with its quotes as written, then the rule.
  // A change to the wording in Describe or ProjectRule has to be made here as well.
  EXPECT_EQ(problems[1].Describe(), "platform/ui/Panel.cpp:4: includes \"scenes/SceneCatalog.h\": platform may not include scenes (scenes/), which sits above it");
}

// An empty result would read as a tree without violations, so a root that cannot be opened as a
// folder must return one entry itself.
TEST(LayerCheckerTest, AMissingTreeIsAFailureNotAPass) {
  EXPECT_EQ(LayerChecker::Check("/nonexistent/src").size(), 1u);
}

}  // namespace
}  // namespace fp::test
