/*
 * Forwards each ad call to one owned backend, which exists from construction on, so no method has
 * to check it for null.
 */
#include "platform/ads/Ads.h"

namespace lb {

Ads::Ads(Engine&) : backend_(std::make_unique<LoggingAdsBackend>()) {}

void Ads::Initialize(const std::string& appId) { backend_->Initialize(appId); }
void Ads::ShowBanner() { backend_->ShowBanner(); }
void Ads::HideBanner() { backend_->HideBanner(); }
bool Ads::IsInterstitialReady() { return backend_->IsInterstitialReady(); }
void Ads::ShowInterstitial() { backend_->ShowInterstitial(); }
void Ads::ShowDefaultAd() { backend_->ShowDefaultAd(); }

void Ads::ShowBreakAd() {
  if (backend_->IsInterstitialReady()) {
    backend_->ShowInterstitial();
  } else {
    backend_->ShowDefaultAd();
  }
}

void Ads::SetBackend(std::unique_ptr<AdsBackend> backend) {
  // The assignment destroys the old backend, so a reference from backend() must not be kept across
  // it.
  backend_ = backend ? std::move(backend) : std::make_unique<LoggingAdsBackend>();
}

}  // namespace lb
