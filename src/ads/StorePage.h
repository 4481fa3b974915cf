#pragma once
// StorePage: the store's web addresses, one place for every link to a store page (the rating
// link `rates_us` and the cross-promotion buttons).
//
//   StorePage::AppPage("com.maker.game")   https://play.google.com/store/apps/details?id=com.maker.game
#include <string>
#include <string_view>

namespace fp {

class StorePage {
 public:
  StorePage() = delete;
  // The store's web address.
  static constexpr std::string_view kStoreAddress = "https://play.google.com";
  // The endpoint for app pages: an app's page is this, "details?id=" and its identifier.
  static std::string AppPagesEndpoint() { return std::string(kStoreAddress) + "/store/apps/"; }
  static std::string AppPage(std::string_view appId) { return AppPagesEndpoint() + "details?id=" + std::string(appId); }
};

}  // namespace fp
