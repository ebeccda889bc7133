/*
 * Resets the clock's scale whenever a scene's component awakes and, the first time in the process,
 * fills the blank ad identifiers from the settings and passes them to the AdsManager. The button
 * operations further down keep no state of their own: each looks the AdsManager up again and
 * forwards one call. Without an AdsManager they forward nothing.
 */
#include "game/ads/adInitialize.h"

#include "engine/core/Engine.h"
#include "game/GameSettings.h"
#include "game/ads/AdsManager.h"

namespace game {

namespace {
void fill(std::string& field, const std::string& setting) {
  if (field.empty()) field = setting;
}
}  // namespace

void adInitialize::Awake() {
  // Awake, not Start: it runs before any Start of the scene, so a panel that
  // freezes the clock when the scene starts (the first-run help) still does.
  engine::Engine& e = engine();
  // Stands before the once-only check, so each later scene's Awake resets the scale too.
  e.clock().setTimeScale(1.0f);
  if (!initializeOnce) return;
  initializeOnce = false;
  // Without a settings service the identifiers go on as the scene left them, empty ones included.
  if (const auto* s = e.service<GameSettings>()) {
    fill(BannerId, s->bannerId);
    fill(Rectbannerid, s->rectBannerId);
    fill(InterstitialId, s->interstitialId);
    fill(secondaryid, s->secondaryGameId);
    fill(primaryRewardedVideo, s->primaryRewardedVideoId);
  }
  AdsManager* ads = AdsManager::Instance(e);
  if (!ads) {
    e.log().write("adInitialize: no AdsManager in the loaded scenes");
    return;
  }
  ads->initPrimaryBanner(BannerId);
  ads->initPrimaryBanner2(Rectbannerid);
  ads->initPrimaryInterstitial(InterstitialId);
  ads->InitSecondaryadd(secondaryid);
  ads->RequestRewardBasedVideo(primaryRewardedVideo);
}

// body is pasted in where ads is declared, so its text must use exactly that name; it runs only
// when the lookup finds a manager.
#define SKYJEEP_ADS_CALL(op, body)                              \
  void adInitialize::op() {                                     \
    if (AdsManager* ads = AdsManager::Instance(engine())) body; \
  }

SKYJEEP_ADS_CALL(hideInterstitial, ads->HidePrimaryInterstitial())
SKYJEEP_ADS_CALL(requestPrimaryRewarded, ads->RequestRewardBasedVideo(primaryRewardedVideo))
SKYJEEP_ADS_CALL(showPrimaryRewarded, ads->ShowRewardBasedVideo())
SKYJEEP_ADS_CALL(Showprimaryrewarded, ads->ShowRewardBasedVideo())
SKYJEEP_ADS_CALL(showRewardedSecondaryAD, ads->ShowRewardedSecondaryADS())
SKYJEEP_ADS_CALL(showPrimaryBanner, ads->showBanner())
SKYJEEP_ADS_CALL(hidePrimaryBanner, ads->hideBanner())
SKYJEEP_ADS_CALL(showPrimaryInterstitial, ads->ShowInterstitail())
SKYJEEP_ADS_CALL(showSmallNativeAd, ads->showNativeAds("small"))
SKYJEEP_ADS_CALL(showmediumNativeAd, ads->showNativeAds("medium"))
SKYJEEP_ADS_CALL(showlargeNativeAd, ads->showNativeAds("large"))
SKYJEEP_ADS_CALL(hideSmallNativeAd, ads->hideSmallNativeAd())
SKYJEEP_ADS_CALL(hideMediumNativeAd, ads->hideMediumNativeAd())
#undef SKYJEEP_ADS_CALL

void adInitialize::hideLargeNativeAd() {
  // The macro holds a single guarded call; this one also logs, with or without a manager.
  if (AdsManager* ads = AdsManager::Instance(engine())) ads->hideLargeNativeAd();
  engine().log().write("hide large native ad");
}

}  // namespace game
