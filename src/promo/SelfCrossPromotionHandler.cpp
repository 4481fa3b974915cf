/*
 * Loads the cached catalogue, refreshes it from the network and puts one random app on the panel.
 * With a cache file, Start parses it and updateUI fetches lacking icons, dresses the panel and
 * then asks for a newer descriptor; without one, the download comes first. An accepted download
 * goes through updateMoreAppsPage, which saves it, swaps it into _currentDesc and runs updateUI
 * again, with forced icon downloads if a cache file existed. Icon files, Items and the random pick
 * share one index, so the order of Items must not change once icons are saved.
 */
#include "promo/SelfCrossPromotionHandler.h"

#include <cctype>
#include <memory>

#include "ads/AssignAdIds_Tq.h"
#include "ads/StorePage.h"
#include "platform/device/Device.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonReader.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/SelfCrossPromoUtils.h"

namespace fp {
namespace {

using Plinth::SelfCrossPromo::SelfCrossPromoUtils;

const bool kRunStaticsReset = EngineResets::Add([] {
  SelfCrossPromotionHandler::_updatesChecked = false;
  SelfCrossPromotionHandler::urlOverride.clear();
});

// A GET held to the body cap `maxBytes`; the request's error text is logged when it fails.
RoutineT<std::shared_ptr<WebRequest>> Fetch(const std::string& url, std::size_t maxBytes) {
  // Works on a copy, so the body cap holds for this request and the client's shared limits stay
  // unchanged.
  HttpLimits limits = HttpClient::current().limits;
  limits.maxBodyBytes = maxBytes;
  auto request = HttpClient::current().Get(url, limits);
  co_await request;
  if (request->isNetworkError() || request->isHttpError()) {
    Log::Error(request->error());
    co_return nullptr;
  }
  co_return request;
}

// For log lines: a hostile text is cut short and its control characters shown as '?'.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text.substr(0, 80)) out += static_cast<unsigned char>(ch) < ' ' ? '?' : ch;
  if (text.size() > 80) out += "...";
  return out + "\"";
}

}  // namespace

void SelfCrossPromotionHandler::Awake() {
  if (!urlOverride.empty()) configFileUrl = urlOverride;
}

void SelfCrossPromotionHandler::Start() {
  if (!SplashLoadCrossPromotion) {
    if (Image* image = PromoImage.get()) image->gameObject().SetActive(false);
  }
  const AssignAdIds_Tq* facade = AssignAdIds_Tq::instance.get();
  const bool testing = facade && facade->TestingInEditor;
  // A missing "showAds" setting counts as false, and then nothing is loaded or fetched unless the
  // facade has TestingInEditor set.
  if (!RemoteSettings::current().GetBool("showAds", false) && !testing) return;
  if (SelfCrossPromoUtils::ConfigFileExists()) {
    loadConfig();
    StartCoroutine(updateUI(false));
  } else if (NetworkReachable()) {
    checkForUpdates();
  }
  if (logOn) Log::Info("SelfCrossPromo: data path: " + SelfCrossPromoUtils::GetSettingsFilePath().string());
}

bool SelfCrossPromotionHandler::NetworkReachable() {
  return Device::current().reachability().Get() != NetworkReachability::NotReachable;
}

bool SelfCrossPromotionHandler::IsPackageIdentifier(std::string_view appId) {
  if (appId.empty() || appId.size() > 255) return false;
  for (const char ch : appId) {
    // std::isalnum is undefined for negative values other than EOF, and a char above 127 may be
    // negative, hence the cast.
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c) && c != '.' && c != '_') return false;
  }
  return true;
}

std::optional<SelfCrossPromotionHandler::AppItem> SelfCrossPromotionHandler::parseItem(const JsonValue& node) const {
  if (!node.IsObject()) {
    Log::Warning(std::string("SelfCrossPromo: app entry dropped: a ") + JsonValue::TypeName(node.type()) +
                 ", not an object");
    return std::nullopt;
  }
  AppItem item;
  // Pairs each key with the field it fills, so one loop checks all three; the first that is not a
  // text drops the whole entry.
  for (auto [name, field] : {std::pair{"AppTitle", &item.AppTitle}, {"IconUrl", &item.IconUrl}, {"Id", &item.Id}}) {
    const std::string* text = node.Member(name).Text();
    if (!text) {
      Log::Warning(std::string("SelfCrossPromo: app entry dropped: \"") + name + "\" is " +
                   (node.Has(name) ? std::string("a ") + JsonValue::TypeName(node.Member(name).type()) : "missing") +
                   ", not a text");
      return std::nullopt;
    }
    *field = *text;
  }
  // The identifier goes into a store address and the icon address is fetched: only plain
  // values get through.
  if (!IsPackageIdentifier(item.Id)) {
    Log::Warning("SelfCrossPromo: app entry dropped: \"Id\" " + Quoted(item.Id) + " is not a package name");
    return std::nullopt;
  }
  if (item.IconUrl.size() > kMaxUrlLength || !UrlOpener::IsWebLink(item.IconUrl)) {
    Log::Warning("SelfCrossPromo: app entry " + item.Id + " dropped: \"IconUrl\" " + Quoted(item.IconUrl) +
                 " is not an http or https address");
    return std::nullopt;
  }
  return item;
}

std::optional<SelfCrossPromotionHandler::CrossPromoDescriptor> SelfCrossPromotionHandler::parseResponse(
    const std::string& json) const {
  std::string error;
  auto doc = JsonReader::Parse(json, error, {.maxBytes = kMaxDescriptorBytes, .maxDepth = kMaxDescriptorDepth});
  if (doc) {
    const auto version = doc->Member("Version").Int();
    if (!doc->IsObject()) {
      error = std::string("the descriptor is a ") + JsonValue::TypeName(doc->type()) + ", not an object";
    } else if (!version || *version < INT32_MIN || *version > INT32_MAX) {
      error = "\"Version\" is not a whole number";
    } else if (!doc->Member(std::string(kListName) + kPlatformSuffix).IsArray()) {
      error = std::string("\"") + kListName + kPlatformSuffix + "\" is not a list";
    }
  }
  // One string carries the reader's error and the shape checks above. The dereferences below rely
  // on the reader filling it whenever it gives no document.
  if (!error.empty()) {
    Log::Error("SelfCrossPromo: Json parse error" + error);
    return std::nullopt;
  }
  CrossPromoDescriptor desc;
  desc.Version = static_cast<int>(*doc->Member("Version").Int());
  const JsonValue& list = doc->Member(std::string(kListName) + kPlatformSuffix);
  const std::string& ownId = Device::current().applicationIdentifier;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    auto item = parseItem(list.At(i));
    if (!item || item->Id == ownId) continue;
    // Counts kept items only: dropped entries and this app's own take no place, so the warning
    // comes at the 51st usable one.
    if (static_cast<int>(desc.Items.size()) == kMaxApps) {
      Log::Warning("SelfCrossPromo: more than " + std::to_string(kMaxApps) + " apps listed; the rest are dropped");
      break;
    }
    desc.Items.push_back(std::move(*item));
  }
  desc.AppsCount = static_cast<int>(desc.Items.size());
  return desc;
}

void SelfCrossPromotionHandler::loadConfig() {
  _currentDesc.reset();
  const auto text = SelfCrossPromoUtils::ReadAllText(SelfCrossPromoUtils::GetSettingsFilePath());
  if (!text) {
    Log::Error("SelfCrossPromo: cannot read " + SelfCrossPromoUtils::GetSettingsFilePath().string());
    return;
  }
  _currentDesc = parseResponse(*text);
}

void SelfCrossPromotionHandler::checkForUpdates() {
  // Set when the download starts, not when it succeeds, so updateUI does not repeat a failed one.
  // Start does not look at the flag when it finds no cache file.
  _updatesChecked = true;
  StartCoroutine(DownloadJsonDescriptor());
}

Routine SelfCrossPromotionHandler::DownloadJsonDescriptor() {
  if (!NetworkReachable()) co_return;
  auto request = co_await Fetch(configFileUrl, kMaxDescriptorBytes);
  if (!request) co_return;
  Log::Info(request->text());
  co_await updateMoreAppsPage(request->text());
}

Routine SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson) {
  auto downloaded = parseResponse(responseJson);
  if (!downloaded) {
    Log::Error("SelfCrossPromo: Error parsing downloaded descriptor file");
    co_return;
  }
  bool forceReplace = false;
  if (SelfCrossPromoUtils::ConfigFileExists() && _currentDesc) {
    if (_currentDesc->Version >= downloaded->Version) {
      if (logOn) Log::Info("SelfCrossPromo: Downloaded version is not new.");
      co_return;
    }
    // Icons past the end of a shorter list would otherwise stay on disk: with 5 cached apps and 3
    // downloaded, files 3 and 4 are deleted. Lower indexes are left to the forced downloads in
    // updateUI.
    for (int i = downloaded->AppsCount; i < _currentDesc->AppsCount; ++i) {
      SelfCrossPromoUtils::Delete(SelfCrossPromoUtils::GetImagePath(i));
    }
    forceReplace = true;
  } else if (SelfCrossPromoUtils::ConfigFileExists()) {
    // A cache file that could not be read as a catalogue: the new one replaces it whole.
    forceReplace = true;
  } else if (logOn) {
    Log::Info("SelfCrossPromo: First time file load");
  }
  if (!SelfCrossPromoUtils::WriteAllText(SelfCrossPromoUtils::GetSettingsFilePath(), responseJson)) co_return;
  _currentDesc = std::move(downloaded);
  co_await updateUI(forceReplace);
}

Routine SelfCrossPromotionHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    Log::Error("SelfCrossPromo: desciptor is NULL");
    co_return;
  }
  // _currentDesc is tested again on each turn because the routine gives up control while an icon
  // downloads, and the member may change meanwhile. A failed icon is logged and the loop goes on.
  for (int i = 0; _currentDesc && i < _currentDesc->AppsCount; ++i) {
    if (forceReplace || !SelfCrossPromoUtils::FileExists(SelfCrossPromoUtils::GetImagePath(i))) {
      const bool ok = co_await downloadImage(i);
      if (!ok) Log::Error("SelfCrossPromo: Failded to load image");
    }
  }
  if (SplashLoadCrossPromotion) co_return;
  DressPanel();
  // After a start from the cache the panel is dressed first and the update check follows. The flag
  // keeps the pass that follows a first download from starting another.
  if (!forceReplace && !_updatesChecked) checkForUpdates();
}

RoutineT<bool> SelfCrossPromotionHandler::downloadImage(int index) {
  if (!NetworkReachable() || !_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) {
    co_return false;
  }
  // Copied, not referenced: _currentDesc may be replaced while the download is awaited, and the
  // address is needed again for the warning.
  const std::string url = _currentDesc->Items[static_cast<std::size_t>(index)].IconUrl;
  if (url.empty()) co_return false;
  Log::Info("Path is " + url);
  auto request = co_await Fetch(url, kMaxIconBytes);
  if (!request) co_return false;
  std::string why;
  if (!SelfCrossPromoUtils::IsUsableIcon(request->data(), &why)) {
    Log::Warning("SelfCrossPromo: icon " + std::to_string(index) + " from " + url + " not kept: " + why);
    co_return false;
  }
  co_return SelfCrossPromoUtils::WriteAllBytes(SelfCrossPromoUtils::GetImagePath(index), request->data());
}

std::function<void()> SelfCrossPromotionHandler::getBtnAction(const std::string& appId) const {
  // The lambda holds its own copy of the address, so a later change of id or of the catalogue does
  // not affect it.
  const std::string url = StorePage::AppPage(appId);
  return [url] { Device::current().urlOpener().Open(url); };
}

void SelfCrossPromotionHandler::DressPanel() {
  if (!_currentDesc || _currentDesc->Items.empty()) {
    // Nothing to promote: the picture stays hidden and the buttons keep what the scene gave them.
    if (logOn) Log::Info("SelfCrossPromo: the catalogue lists no other app");
    return;
  }
  // Used directly as an index, so the upper bound must be excluded: three items have to give 0, 1
  // or 2.
  randomNumberofApps = Random::Range(0, static_cast<int>(_currentDesc->Items.size()));
  id = _currentDesc->Items[static_cast<std::size_t>(randomNumberofApps)].Id;
  if (Image* image = PromoImage.get()) {
    image->gameObject().SetActive(true);
    if (Sprite icon = Plinth::SelfCrossPromo::SelfCrossPromoUtils::GetSprite(randomNumberofApps)) {
      image->sprite = std::move(icon);
    }
  }
  for (Button* button : {PlayBtn.get(), OkBtn.get()}) {
    if (!button) continue;
    // The panel can be dressed twice in one run, from the cache and again after an update; without
    // the removal one click would open both store pages.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(getBtnAction(id));
  }
}

}  // namespace fp
