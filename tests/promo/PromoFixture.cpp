/*
 * Supplies the scene, the device state and the local HTTP endpoints that the cross-promotion tests
 * run against. SetUp adds the routes and starts the server; a test then stores a descriptor with
 * Serve and calls Run, which registers the scene, loads it and settles. Settings such as
 * splashLoad_ are read while the scene is built, so they have to be set before Run. The descriptor
 * is shared with the server's handler under mutex_, and the request counters are atomic.
 */
#include "promo/PromoFixture.h"

#include <stb_image_write.h>

#include <fstream>
#include <sstream>

#include "ads/AssignAdIds_Tq.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "promo/SelfCrossPromoUtils.h"
#include "promo/ShowCrossPromotion_Tq.h"

namespace fp::test {
namespace {

// Write callback for stb: context is the vector passed by PngOf, and bytes go on its end, so the
// encoder may deliver the file in several pieces.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> PngOf(int w, int h, uint8_t red) {
  // Four bytes a pixel, all 255 at first; the loop below overwrites just byte 0 of each pixel. An
  // 8 x 8 picture takes 256 bytes.
  std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = red;
  std::vector<uint8_t> png;
  stbi_write_png_to_func(Append, &png, w, h, 4, pixels.data(), w * 4);
  return png;
}

PromoFixture::PromoFixture() = default;

void PromoFixture::SetUp() {
  auto& s = server_.server();
  s.Get("/desc.json", [this](const httplib::Request&, httplib::Response& r) {
    ++descriptorRequests_;
    // Pairs with the lock in Serve, since the handler can run on a server thread while a test
    // replaces the text.
    std::lock_guard lock(mutex_);
    r.set_content(descriptor_, "application/json");
  });
  s.Get(R"(/icon/(\d+)\.png)", [this](const httplib::Request& req, httplib::Response& r) {
    ++iconRequests_;
    // The number in the address becomes the side of the picture, so tests can tell icons apart by
    // width. The route admits digits alone, so stoi has something to parse.
    const int size = std::stoi(req.matches[1]);
    const auto png = PngOf(size, size);
    r.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  ASSERT_TRUE(server_.Start());
  Device& device = Device::current();
  device.persistentDataPath = data_.Path();
  device.reachability().Override(NetworkReachability::ReachableViaLocalAreaNetwork);
  RemoteSettings::current().LoadText(R"({"showAds": true})", "test");
  HttpClient::current().limits.totalTimeoutSeconds = 1;
}

void PromoFixture::Serve(std::string descriptor) {
  std::lock_guard lock(mutex_);
  descriptor_ = std::move(descriptor);
}

std::string PromoFixture::Descriptor(int version, const std::vector<std::pair<std::string, std::string>>& apps) {
  std::string doc = "{\"Version\": " + std::to_string(version) + ", \"AppsList-Android\": [";
  for (std::size_t i = 0; i < apps.size(); ++i) {
    if (i) doc += ", ";
    doc += "{\"AppTitle\": \"" + apps[i].first + "\", \"IconUrl\": \"" + apps[i].second + "\", \"Id\": \"" +
           apps[i].first + "\"}";
  }
  return doc + "]}";
}

void PromoFixture::Run() {
  // Runs again when a test reloads "Promo", which points handler_, picture_ and the other members
  // at the new objects.
  h_.Register("Promo", [this](Scene& s) {
    auto& facade = s.CreateObject("AdFacade").AddComponent<AssignAdIds_Tq>();
    facade.TestingInEditor = testingInEditor_;
    Canvas& canvas = Canvas::Create(s, "Canvas");
    GameObject& window = s.CreateObject("PromoWindow", &canvas.transform());
    GameObject& pictureObj = s.CreateObject("PromoImage", &window.transform());
    picture_ = &pictureObj.AddComponent<Image>();
    play_ = &pictureObj.AddComponent<Button>();
    GameObject& okObj = s.CreateObject("OkBtn", &window.transform());
    ok_ = &okObj.AddComponent<Button>();
    // Scene-given listeners, to see whether dressing replaced them.
    play_->onClick.AddListener([] {});
    ok_->onClick.AddListener([] {});
    show_ = &s.CreateObject("ShowPromo", &canvas.transform()).AddComponent<ShowCrossPromotion_Tq>();
    show_->promo = &window;
    handler_ = &s.CreateObject("SelfCrossPromo").AddComponent<SelfCrossPromotionHandler>();
    handler_->SplashLoadCrossPromotion = splashLoad_;
    handler_->logOn = logOn_;
    handler_->configFileUrl = server_.Url("/desc.json");
    handler_->PromoImage = picture_;
    handler_->PlayBtn = play_;
    handler_->OkBtn = ok_;
  });
  ASSERT_TRUE(h_.Load("Promo"));
  Settle();
}

void PromoFixture::Settle() {
  // One frame first, so that work begun by the load is under way before the condition is tested.
  h_.Step();
  ASSERT_TRUE(StepUntilNetworkDone(h_, [this] {
    // Both parts are needed: a routine may still run with no request open, and the other way
    // round.
    return h_.engine().routines().CountFor(handler_->Object::id()) == 0 && HttpClient::current().openRequests() == 0;
  }));
}

std::string PromoFixture::Read(const std::string& name) const {
  std::ifstream in(data_ / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void PromoFixture::Write(const std::string& name, const std::string& text) const {
  std::ofstream(data_ / name, std::ios::binary) << text;
}

int PromoFixture::IconWidth(int index) const {
  auto texture = Plinth::SelfCrossPromo::SelfCrossPromoUtils::LoadPNG(
      Plinth::SelfCrossPromo::SelfCrossPromoUtils::GetImagePath(index));
  return texture ? texture->width : 0;
}

}  // namespace fp::test
