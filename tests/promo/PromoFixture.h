#pragma once
// PromoFixture: a cross-promotion handler in a small scene (a window with the picture and the
// two buttons, the show/hide component, the ad facade), a data folder of its own, a network
// that is up, remote "showAds" on, and a real local server that serves the descriptor at
// /desc.json and icons at /icon/W.png (a W x W picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/LocalHttpServer.h"
#include "platform/prefs/TempDir.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "support/Harness.h"

namespace fp {
class AssignAdIds_Tq;
class Button;
class Image;
class ShowCrossPromotion_Tq;
}  // namespace fp

namespace fp::test {

// PNG bytes of a w x h picture of one colour.
std::vector<uint8_t> PngOf(int w, int h, uint8_t red = 200);

class PromoFixture : public ::testing::Test {
 protected:
  PromoFixture();
  void SetUp() override;

  // What the server answers at /desc.json from now on.
  void Serve(std::string descriptor);
  // A descriptor of `version` with apps given as {Id, IconUrl} (AppTitle is the Id).
  static std::string Descriptor(int version, const std::vector<std::pair<std::string, std::string>>& apps);
  std::string IconUrl(int size) const { return server_.Url("/icon/" + std::to_string(size) + ".png"); }

  // Builds and loads the scene, then runs frames until the handler's routines are over.
  void Run();
  // Runs frames until the handler's routines and downloads are over.
  void Settle();
  // Files of the data folder.
  bool Exists(const std::string& name) const { return std::filesystem::exists(data_ / name); }
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& text) const;
  // The width of cached icon `index` (0 when missing or unreadable).
  int IconWidth(int index) const;
  int DescriptorRequests() const { return descriptorRequests_; }
  int IconRequests() const { return iconRequests_; }

  // Scene settings applied when the scene is built.
  bool splashLoad_ = false;
  bool testingInEditor_ = false;
  bool logOn_ = true;

  LocalHttpServer server_;
  Harness h_;
  TempDir data_;
  SelfCrossPromotionHandler* handler_ = nullptr;
  Image* picture_ = nullptr;
  Button* play_ = nullptr;
  Button* ok_ = nullptr;
  ShowCrossPromotion_Tq* show_ = nullptr;

 private:
  std::mutex mutex_;
  std::string descriptor_;
  std::atomic<int> descriptorRequests_{0};
  std::atomic<int> iconRequests_{0};
};

}  // namespace fp::test
