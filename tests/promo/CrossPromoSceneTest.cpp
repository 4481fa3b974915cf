// The cross-promotion in the game's own scene: the top-bar button opens the window, its
// backdrop takes the clicks beneath it, and the close button hides it again. A cached
// catalogue dresses the window as soon as the level scene starts.
#include <gtest/gtest.h>

#include <fstream>

#include "level/MainController.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/TempDir.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/PromoFixture.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

constexpr const char* kWindow = "CrossPromoCanvas/CrossPromotion";

TEST(CrossPromoSceneTest, TheTopBarButtonOpensTheWindowAndItsCloseButtonHidesIt) {
  // Declared before the session, so it is destroyed after it and the folder exists for as long as
  // the game may use it. Being empty, it also gives the game no cached catalogue.
  TempDir data;
  PlaySession play;
  play.h.engine().System<Device>().persistentDataPath = data.Path();
  play.Boot();
  // Hiding only deactivates the window, so this pointer stays good through every opening and
  // closing below.
  GameObject* window = play.h.Find(kWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->activeSelf()) << "hidden when the scene starts";
  ASSERT_TRUE(play.h.Click("CrossPromoCanvas/MoreGamesBtn"));
  EXPECT_TRUE(window->activeSelf());
  EXPECT_FALSE(play.h.Click("Canvas/DownBtns/FruitBtn0")) << "the backdrop takes the click";
  ASSERT_TRUE(play.h.Click(std::string(kWindow) + "/PromoCard/CloseBtn"));
  EXPECT_FALSE(window->activeSelf());
  // Opening it a second time shows that the close button left the window usable.
  EXPECT_TRUE(play.h.Click("CrossPromoCanvas/MoreGamesBtn"));
  ASSERT_TRUE(play.h.Click(std::string(kWindow) + "/PromoCard/OkBtn")) << "without a catalogue, OK closes";
  EXPECT_FALSE(window->activeSelf());
}

TEST(CrossPromoSceneTest, ACachedCatalogueDressesTheWindowInTheLevelScene) {
  TempDir data;
  {
    // Both streams are temporaries, closed at the end of their statements, so the files are
    // complete before the game boots. The 0 in the picture's name is the entry's index in the
    // list.
    std::ofstream(data / "Plinth_SelfCrossPromo.json")
        << R"({"Version": 1, "AppsList-Android": [{"AppTitle": "Pops", "IconUrl": "http://127.0.0.1:9/i.png", "Id": "com.maker.pops"}]})";
    const auto png = PngOf(64, 64);
    std::ofstream(data / "SelfCrossPromo_0.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  PlaySession play;
  play.h.engine().System<Device>().persistentDataPath = data.Path();
  play.h.engine().System<RemoteSettings>().LoadText(R"({"showAds": true})", "the shipped settings");
  // The flag is static, so it is not tied to this session's handler and has to be set before Boot
  // creates the scene.
  SelfCrossPromotionHandler::_updatesChecked = true;  // no endpoint to ask in this test
  play.Boot();
  auto* picture = play.h.Get<Image>(std::string(kWindow) + "/PromoCard/PromoFrame/PromoImage");
  ASSERT_NE(picture, nullptr);
  // This is the picture's own flag, which can be true while the window above it is still hidden.
  EXPECT_TRUE(picture->gameObject().activeSelf());
  ASSERT_TRUE(picture->sprite.data() && picture->sprite.data()->texture);
  // The width matches the 64 pixel file written above, so the picture came from the cache.
  EXPECT_EQ(picture->sprite.data()->texture->width, 64);
  ASSERT_TRUE(play.h.Click("CrossPromoCanvas/MoreGamesBtn"));
  // With a catalogue, OK opens the store page instead of closing, which is why the picture can
  // still be clicked next.
  ASSERT_TRUE(play.h.Click(std::string(kWindow) + "/PromoCard/OkBtn"));
  ASSERT_TRUE(play.h.Click(std::string(kWindow) + "/PromoCard/PromoFrame/PromoImage"));
  const auto& opened = Device::current().urlOpener().opened();
  // Checked first, as the lines below index both entries: the first from OK, the second from the
  // picture.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.maker.pops");
  EXPECT_EQ(opened[1], opened[0]);
  EXPECT_TRUE(play.h.Find(kWindow)->activeSelf()) << "the store buttons leave the window open";
}

}  // namespace
}  // namespace fp::test
