/*
 * Records ad calls instead of showing anything: the methods keep a few flags and pass through
 * Note, which logs and counts.
 */
#include "platform/ads/AdsBackend.h"

#include "platform/core/Log.h"

namespace lb {

void LoggingAdsBackend::Note(AdCall call, const std::string& detail) {
  ++counts_[static_cast<int>(call)];
  Log::Info("Ads: " + std::string(EnumToName(call)) + detail);
}

void LoggingAdsBackend::Initialize(const std::string& appId) {
  initialized_ = true;
  Note(AdCall::Initialize, appId.empty() ? std::string() : " " + appId);
}

void LoggingAdsBackend::ShowBanner() {
  // A call before Initialize is counted but leaves the banner hidden; a later Initialize does not
  // raise it.
  bannerVisible_ = initialized_;
  Note(AdCall::ShowBanner, initialized_ ? " (top)" : " (top, not initialised: nothing shown)");
}

void LoggingAdsBackend::HideBanner() {
  bannerVisible_ = false;
  Note(AdCall::HideBanner);
}

bool LoggingAdsBackend::IsInterstitialReady() {
  // interstitialReady_ starts out true, so it is initialized_ that keeps the answer at no before
  // Initialize.
  const bool ready = initialized_ && interstitialReady_;
  Note(AdCall::IsInterstitialReady, ready ? " -> yes" : " -> no");
  return ready;
}

void LoggingAdsBackend::ShowInterstitial() {
  const bool ready = initialized_ && interstitialReady_;
  Note(AdCall::ShowInterstitial, ready ? std::string() : " (none ready: nothing shown)");
}

void LoggingAdsBackend::ShowDefaultAd() { Note(AdCall::ShowDefaultAd); }

}  // namespace lb
