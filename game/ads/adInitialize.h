#pragma once
// The ad services' set-up: connects the advertising object to both networks
// once per process, with the five ad identifiers, and offers the row of
// parameterless operations a scene's buttons may call.
#include <string>

#include "engine/core/Component.h"

namespace game {

class adInitialize : public engine::Behaviour<adInitialize> {
 public:
  // The identifiers; left empty in the scene, they are taken from the settings.
  std::string BannerId;
  std::string Rectbannerid;
  std::string InterstitialId;
  std::string secondaryid;
  std::string primaryRewardedVideo;
  // Ad services not yet set up in this process.
  inline static bool initializeOnce = true;

  void Awake() override;

  void hideInterstitial();
  void requestPrimaryRewarded();
  void showPrimaryRewarded();
  void Showprimaryrewarded();
  void showRewardedSecondaryAD();
  void showPrimaryBanner();
  void hidePrimaryBanner();
  void showPrimaryInterstitial();
  void showSmallNativeAd();
  void showmediumNativeAd();
  void showlargeNativeAd();
  void hideSmallNativeAd();
  void hideMediumNativeAd();
  void hideLargeNativeAd();
  void showSecondaryAD() {}
  void showThird() {}
  void showTestSuite() {}
};

}  // namespace game
