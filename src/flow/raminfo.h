#pragma once
// raminfo: classifies the device by its available memory for the ad start-up. The flags keep
// their last values across scene loads until the next MyStart; a new engine starts them afresh.
//
//   MyStart()           reads the device's memory figures and classifies them; when they
//                       cannot be read it logs "Could not get Memory Info" and changes nothing
//   CheckRamStatus(n)   n >= 800 MB: both ad networks; 350..799: the second network only;
//                       below 350: no ads at all
#include <string>

namespace fp {

class raminfo {
 public:
  static constexpr int kAnyAdsMB = 350;
  static constexpr int kBothNetworksMB = 800;

  static inline bool onlyAdmob = false;  // only the second ad network may run
  static inline bool ADs_Init = true;    // false: too little memory for any ads
  static inline std::string InfoRam;     // available megabytes, as decimal text

  static void MyStart();
  static void CheckRamStatus(int num);
};

}  // namespace fp
