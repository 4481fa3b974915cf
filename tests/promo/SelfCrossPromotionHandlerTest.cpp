/*
 * Checks how the cross-promotion handler combines its cached descriptor, its cached icons and the
 * server's answers. A typical test seeds the cache or the device state, calls Serve, then Run, and
 * afterwards compares files, request counts, the handler's fields and the buttons' listeners.
 * Whatever a test changes has to be in place before Run, since loading the scene starts the
 * handler. Icon sizes differ between apps, so a width tells which download a cached file came
 * from.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/PromoFixture.h"
#include "promo/SelfCrossPromoUtils.h"
#include "promo/ShowCrossPromotion_Tq.h"

namespace fp::test {
namespace {

using Plinth::SelfCrossPromo::SelfCrossPromoUtils;
constexpr const char* kCache = "Plinth_SelfCrossPromo.json";

// Cache file name of the icon at index i, counted from zero over the apps kept in the catalogue:
// Icon(0) is "SelfCrossPromo_0.png".
std::string Icon(int i) { return "SelfCrossPromo_" + std::to_string(i) + ".png"; }

class PromoTest : public PromoFixture {};

TEST_F(PromoTest, AFreshInstallDownloadsCachesAndDresses) {
  const std::string doc = Descriptor(3, {{"com.maker.alpha", IconUrl(8)}, {"com.maker.beta", IconUrl(16)}});
  Serve(doc);
  Run();
  EXPECT_EQ(Read(kCache), doc) << "the descriptor is cached byte for byte";
  EXPECT_EQ(IconWidth(0), 8);
  EXPECT_EQ(IconWidth(1), 16);
  EXPECT_EQ(DescriptorRequests(), 1);
  EXPECT_EQ(IconRequests(), 2);
  ASSERT_TRUE(handler_->_currentDesc);
  EXPECT_EQ(handler_->_currentDesc->AppsCount, 2);
  EXPECT_TRUE(SelfCrossPromotionHandler::_updatesChecked);
  // Dressed: the picture shows the picked app's icon and both buttons open its page.
  EXPECT_TRUE(picture_->gameObject().activeSelf());
  ASSERT_TRUE(picture_->sprite.data() && picture_->sprite.data()->texture);
  // Which app is shown varies, so the expected width follows the pick: index 0 was served at 8
  // pixels and index 1 at 16.
  EXPECT_EQ(picture_->sprite.data()->texture->width, handler_->randomNumberofApps == 0 ? 8 : 16);
  EXPECT_FLOAT_EQ(picture_->sprite.data()->pixelsPerUnit, 40);
  EXPECT_EQ(handler_->id, handler_->_currentDesc->Items[static_cast<std::size_t>(handler_->randomNumberofApps)].Id);
  // The scene also gave each button one listener, so the count alone does not prove a replacement.
  // Invoking both buttons and reading the opened addresses does, because the scene's listeners do
  // nothing.
  EXPECT_EQ(play_->onClick.listenerCount(), 1u);
  EXPECT_EQ(ok_->onClick.listenerCount(), 1u);
  play_->onClick.Invoke();
  ok_->onClick.Invoke();
  const auto& opened = Device::current().urlOpener().opened();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + handler_->id);
  EXPECT_EQ(opened[1], opened[0]);
  EXPECT_TRUE(h_.log().Contains("SelfCrossPromo: First time file load"));
  EXPECT_TRUE(h_.log().Contains("SelfCrossPromo: data path: " + (data_ / kCache).string()));
  EXPECT_TRUE(h_.log().Contains("Path is " + IconUrl(8)));
  EXPECT_TRUE(h_.log().Contains(doc)) << "the downloaded body is logged";
}

TEST_F(PromoTest, ThisAppsOwnEntryIsDroppedAndIconsAreNumberedOverTheRest) {
  const std::string own = Device::current().applicationIdentifier;
  // The own entry sits in the middle on purpose: once it is dropped, com.maker.gamma moves from
  // index 2 to 1, and its 24-pixel icon is stored as Icon(1).
  Serve(Descriptor(1, {{"com.maker.alpha", IconUrl(8)}, {own, IconUrl(99)}, {"com.maker.gamma", IconUrl(24)}}));
  Run();
  ASSERT_TRUE(handler_->_currentDesc);
  EXPECT_EQ(handler_->_currentDesc->AppsCount, 2);
  EXPECT_EQ(handler_->_currentDesc->Items[1].Id, "com.maker.gamma");
  EXPECT_EQ(IconWidth(0), 8);
  EXPECT_EQ(IconWidth(1), 24);
  EXPECT_FALSE(Exists(Icon(2)));
}

TEST_F(PromoTest, AnEqualVersionChangesNothingAndDownloadsNothing) {
  const std::string cached = Descriptor(4, {{"com.maker.alpha", IconUrl(8)}});
  Write(kCache, cached);
  // Both temporaries live until the end of the whole statement, so the pointer stays valid while
  // the string copies the bytes, and equal arguments give equal sizes.
  Write(Icon(0), std::string(reinterpret_cast<const char*>(PngOf(8, 8).data()), PngOf(8, 8).size()));
  // Same version 4 but other apps and larger icons, so a wrong replacement would show in the cache
  // text, the icon count or the id.
  Serve(Descriptor(4, {{"com.maker.other", IconUrl(32)}, {"com.maker.more", IconUrl(32)}}));
  Run();
  EXPECT_EQ(DescriptorRequests(), 1) << "the cached catalogue is shown, then the endpoint asked once";
  EXPECT_EQ(IconRequests(), 0);
  EXPECT_EQ(Read(kCache), cached);
  EXPECT_EQ(handler_->id, "com.maker.alpha");
  EXPECT_TRUE(h_.log().Contains("SelfCrossPromo: Downloaded version is not new."));
}

TEST_F(PromoTest, ANewerVersionWithFewerAppsDeletesTheRestAndDownloadsAllAgain) {
  // Three old icons of 8 pixels each: index 0 must end up 12 wide, and indexes 1 and 2 have no app
  // in the newer list.
  Write(kCache, Descriptor(1, {{"com.maker.a", IconUrl(8)}, {"com.maker.b", IconUrl(8)}, {"com.maker.c", IconUrl(8)}}));
  for (int i = 0; i < 3; ++i) {
    const auto png = PngOf(8, 8);
    Write(Icon(i), std::string(png.begin(), png.end()));
  }
  const std::string newer = Descriptor(2, {{"com.maker.z", IconUrl(12)}});
  Serve(newer);
  Run();
  EXPECT_EQ(Read(kCache), newer);
  EXPECT_EQ(IconWidth(0), 12) << "force replace: the kept index is downloaded again";
  EXPECT_FALSE(Exists(Icon(1)));
  EXPECT_FALSE(Exists(Icon(2)));
  EXPECT_EQ(IconRequests(), 1);
  // Dressed twice (cached, then newer): one store-page listener on each button, for the new app.
  EXPECT_EQ(handler_->id, "com.maker.z");
  EXPECT_EQ(play_->onClick.listenerCount(), 1u);
  EXPECT_EQ(ok_->onClick.listenerCount(), 1u);
  ok_->onClick.Invoke();
  EXPECT_EQ(Device::current().urlOpener().opened().back(), "https://play.google.com/store/apps/details?id=com.maker.z");
}

TEST_F(PromoTest, WithShowAdsOffNothingIsLoadedDownloadedOrShown) {
  // Replaces the value loaded by SetUp. The cache and a newer descriptor are both present, so the
  // switch is the one thing that holds the handler back.
  RemoteSettings::current().LoadText(R"({"showAds": false})", "test");
  Write(kCache, Descriptor(1, {{"com.maker.a", IconUrl(8)}}));
  Serve(Descriptor(2, {{"com.maker.a", IconUrl(8)}}));
  Run();
  // Neither counter can be negative, so a sum of zero means that neither endpoint was asked.
  EXPECT_EQ(DescriptorRequests() + IconRequests(), 0);
  EXPECT_FALSE(handler_->_currentDesc);
  EXPECT_FALSE(picture_->gameObject().activeSelf());
  EXPECT_EQ(play_->onClick.listenerCount(), 1u) << "the scene's listener is kept";
  EXPECT_FALSE(Exists(Icon(0)));
}

TEST_F(PromoTest, TheFacadesTestingSwitchRunsItWithShowAdsOff) {
  // Removes the setting altogether, which leaves the facade's testing switch as the reason the
  // handler runs.
  RemoteSettings::current().Clear();
  testingInEditor_ = true;
  Serve(Descriptor(1, {{"com.maker.a", IconUrl(8)}}));
  Run();
  EXPECT_EQ(handler_->id, "com.maker.a");
  EXPECT_TRUE(Exists(Icon(0)));
}

TEST_F(PromoTest, PreloadModeFillsTheCachesAndTouchesNoPanel) {
  splashLoad_ = true;
  Serve(Descriptor(1, {{"com.maker.a", IconUrl(8)}}));
  Run();
  EXPECT_TRUE(Exists(Icon(0)));
  EXPECT_TRUE(picture_->gameObject().activeSelf()) << "the picture keeps its scene state";
  EXPECT_FALSE(picture_->sprite);
  EXPECT_EQ(play_->onClick.listenerCount(), 1u);
  EXPECT_EQ(ok_->onClick.listenerCount(), 1u);
  // No app is picked in this mode, so id keeps its empty value although the icon is already on
  // disk.
  EXPECT_EQ(handler_->id, "");
}

TEST_F(PromoTest, AnUnreadableCacheLeavesNoCatalogueAndFetchesNothing) {
  // The text ends inside the array, so it cannot be parsed. A cache that exists but is broken is
  // not handled like a missing one: the newer descriptor on the server is left alone.
  Write(kCache, "{\"Version\": 1, \"AppsList-Android\": [");
  Serve(Descriptor(2, {{"com.maker.a", IconUrl(8)}}));
  Run();
  EXPECT_FALSE(handler_->_currentDesc);
  EXPECT_EQ(DescriptorRequests() + IconRequests(), 0);
  // Two separate errors are expected, once each: one from the parser and one from the step that
  // finds no descriptor.
  EXPECT_EQ(h_.log().Count(LogLevel::Error, "SelfCrossPromo: Json parse error[json.exception.parse_error"), 1);
  EXPECT_EQ(h_.log().Count(LogLevel::Error, "SelfCrossPromo: desciptor is NULL"), 1);
  EXPECT_FALSE(picture_->gameObject().activeSelf());
}

// The _updatesChecked flag is static, so it outlives a scene reload. That is why the second load
// asks nothing, while a missing cache file leads to a download in spite of the flag.
TEST_F(PromoTest, OneCheckPerRunAndAStartWithoutACacheDownloadsAgain) {
  Serve(Descriptor(1, {{"com.maker.a", IconUrl(8)}}));
  Run();
  EXPECT_EQ(DescriptorRequests(), 1);
  // The scene again, with the cache: shown from the cache, no second check in this run.
  ASSERT_TRUE(h_.Load("Promo"));
  Settle();
  EXPECT_EQ(DescriptorRequests(), 1);
  EXPECT_EQ(handler_->id, "com.maker.a");
  // Without the cache file, a start downloads again.
  std::filesystem::remove(data_ / kCache);
  ASSERT_TRUE(h_.Load("Promo"));
  Settle();
  EXPECT_EQ(DescriptorRequests(), 2);
}

TEST_F(PromoTest, WithoutANetworkNothingIsFetched) {
  // Undoes the reachable network that SetUp arranged, before the scene starts the handler.
  Device::current().reachability().Override(NetworkReachability::NotReachable);
  Serve(Descriptor(1, {{"com.maker.a", IconUrl(8)}}));
  Run();
  EXPECT_EQ(DescriptorRequests(), 0);
  // With no network the check does not count as made.
  EXPECT_FALSE(SelfCrossPromotionHandler::_updatesChecked);
}

TEST_F(PromoTest, AnEmptyCatalogueKeepsThePictureHiddenAndTheWindowClosable) {
  // The sole entry is this app itself, so filtering leaves a catalogue that exists but has
  // AppsCount 0, unlike the parse failure above, where there is no catalogue.
  Serve(Descriptor(1, {{Device::current().applicationIdentifier, IconUrl(8)}}));
  Run();
  ASSERT_TRUE(handler_->_currentDesc);
  EXPECT_EQ(handler_->_currentDesc->AppsCount, 0);
  EXPECT_FALSE(picture_->gameObject().activeSelf());
  EXPECT_EQ(play_->onClick.listenerCount(), 1u);
  // The window is opened and closed through its own component, which has to work even when there
  // is nothing to promote.
  show_->ShowCrossPromo();
  EXPECT_TRUE(show_->promo->activeSelf());
  show_->HideCrossPromo();
  EXPECT_FALSE(show_->promo->activeSelf());
}

TEST_F(PromoTest, TheWindowIsHiddenWhenTheComponentIsMade) {
  Serve(Descriptor(1, {}));
  Run();
  EXPECT_FALSE(show_->promo->activeSelf());
  EXPECT_EQ(ShowCrossPromotion_Tq::instance.get(), show_);
  // Goes through the method's name rather than a direct call, so the component must also answer to
  // this string.
  SendMessage(show_->gameObject(), "ShowCrossPromo");
  EXPECT_TRUE(show_->promo->activeSelf());
}

}  // namespace
}  // namespace fp::test
