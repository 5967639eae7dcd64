#pragma once
// What an advertising network offers the game. The game never waits for an ad: every call returns
// at once, and a network shows its ads over the game on its own time.
#include <array>
#include <string>

#include "platform/core/EnumNames.h"

namespace lb {

enum class AdCall { Initialize, ShowBanner, HideBanner, IsInterstitialReady, ShowInterstitial, ShowDefaultAd };
LB_ENUM_NAMES(AdCall, {AdCall::Initialize, "Initialize"}, {AdCall::ShowBanner, "ShowBanner"},
              {AdCall::HideBanner, "HideBanner"}, {AdCall::IsInterstitialReady, "IsInterstitialReady"},
              {AdCall::ShowInterstitial, "ShowInterstitial"}, {AdCall::ShowDefaultAd, "ShowDefaultAd"})
inline constexpr int AdCallKinds = 6;

class AdsBackend {
 public:
  virtual ~AdsBackend() = default;
  // `appId` names the game to the network; empty is allowed for backends that need none.
  virtual void Initialize(const std::string& appId) = 0;
  // The banner sits at the top of the screen.
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  // The platform ad service's own advertisement (the fallback when no interstitial is ready).
  virtual void ShowDefaultAd() = 0;
};

// The default backend, headless and windowed alike until a real network is plugged in: it shows
// nothing, logs each call as "Ads: <call>" and counts the calls per kind. An interstitial is
// ready once initialised, unless tests say otherwise.
class LoggingAdsBackend : public AdsBackend {
 public:
  void Initialize(const std::string& appId) override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  void ShowDefaultAd() override;

  int Count(AdCall call) const { return counts_[static_cast<int>(call)]; }
  bool initialized() const { return initialized_; }
  bool bannerVisible() const { return bannerVisible_; }
  void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }

 private:
  void Note(AdCall call, const std::string& detail = "");
  std::array<int, AdCallKinds> counts_{};
  bool initialized_ = false;
  bool bannerVisible_ = false;
  bool interstitialReady_ = true;
};

}  // namespace lb
