#pragma once
// SelfCrossPromotionHandler: keeps the cross-promotion catalogue (a small JSON descriptor of
// the maker's other apps, downloaded from configFileUrl) and its icons cached in the data
// folder, asks the endpoint for a newer version once per run, and dresses the promotion panel
// with one app picked at random: its icon on PromoImage, its store page on PlayBtn and OkBtn.
// With SplashLoadCrossPromotion set it only fills the caches and never touches the panel.
//
// Everything runs in routines on the main thread; failures are logged and the game goes on
// without a promotion. The descriptor is outside input and is held to limits: a body over
// kMaxDescriptorBytes, nesting deeper than kMaxDescriptorDepth or bad JSON is refused whole
// (the cache stays as it was); an item that is not an object of three texts, whose "Id" is not
// a plain package name or whose "IconUrl" is not http(s), is dropped with a warning, as are
// items past kMaxApps; an icon is written to the cache only once it decodes within the pixel
// cap.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/net/JsonValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/CrossPromoDescriptor.h"

namespace fp {

class SelfCrossPromotionHandler : public MonoBehaviour {
 public:
  using AppItem = Plinth::SelfCrossPromo::AppItem;
  using CrossPromoDescriptor = Plinth::SelfCrossPromo::CrossPromoDescriptor;

  static constexpr const char* kListName = "AppsList";
  static constexpr const char* kPlatformSuffix = "-Android";
  static constexpr std::size_t kMaxDescriptorBytes = 256 * 1024;
  static constexpr int kMaxDescriptorDepth = 8;
  static constexpr std::size_t kMaxIconBytes = 2 * 1024 * 1024;
  static constexpr int kMaxApps = 50;
  static constexpr std::size_t kMaxUrlLength = 2048;

  // Scene settings.
  bool SplashLoadCrossPromotion = false;
  bool logOn = false;
  std::string configFileUrl;
  Ref<Image> PromoImage;
  Ref<Button> PlayBtn;
  Ref<Button> OkBtn;
  // Set when the panel is dressed.
  int randomNumberofApps = 0;
  std::string id;

  // The catalogue in use, if any.
  std::optional<CrossPromoDescriptor> _currentDesc;
  // A descriptor download was started in this run (kept across scene loads, reset per engine).
  static inline bool _updatesChecked = false;
  // The descriptor address to use instead of the scene's (the --promo-url option).
  static inline std::string urlOverride;

  void Awake() override;
  void Start() override;

  // One descriptor element, or nothing (with a logged warning) when it cannot be used.
  std::optional<AppItem> parseItem(const JsonValue& node) const;
  // The descriptor text parsed, or nothing (logged) when it is not a usable descriptor.
  std::optional<CrossPromoDescriptor> parseResponse(const std::string& json) const;
  void loadConfig();
  void checkForUpdates();
  Routine DownloadJsonDescriptor();
  Routine updateMoreAppsPage(std::string responseJson);
  Routine updateUI(bool forceReplace);
  // Hands back true once icon `index` is downloaded, checked and cached.
  RoutineT<bool> downloadImage(int index);
  // Opens the store page of the app with identifier `appId`.
  std::function<void()> getBtnAction(const std::string& appId) const;

  // Whether `appId` is a plain package name (letters, digits, dots, underscores).
  static bool IsPackageIdentifier(std::string_view appId);

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&SelfCrossPromotionHandler::PromoImage, &SelfCrossPromotionHandler::PlayBtn,
                        &SelfCrossPromotionHandler::OkBtn>();
  }
  std::string TypeName() const override { return "SelfCrossPromotionHandler"; }

 private:
  void DressPanel();
  static bool NetworkReachable();
};

}  // namespace fp
