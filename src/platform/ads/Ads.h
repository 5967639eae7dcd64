#pragma once
// The ads layer gameplay calls at breaks of play (pause, death, completion, retry, loading):
// engine.Get<lb::Ads>(). It forwards to a backend, the logging one unless another is installed.
#include <memory>
#include <string>

#include "platform/ads/AdsBackend.h"
#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;

class Ads : public EngineSystem {
 public:
  explicit Ads(Engine& engine);

  void Initialize(const std::string& appId = "");
  void ShowBanner();  // at the top of the screen
  void HideBanner();
  bool IsInterstitialReady();
  void ShowInterstitial();
  void ShowDefaultAd();
  // An interstitial when one is ready, otherwise the platform's default ad; never waits.
  void ShowBreakAd();

  // Replaces the backend (a null pointer restores a fresh logging backend).
  void SetBackend(std::unique_ptr<AdsBackend> backend);
  AdsBackend& backend() { return *backend_; }
  // The logging backend when it is the one installed, else null (tests count its calls).
  LoggingAdsBackend* loggingBackend() { return dynamic_cast<LoggingAdsBackend*>(backend_.get()); }

 private:
  std::unique_ptr<AdsBackend> backend_;
};

}  // namespace lb
