// The ads layer: the logging backend counts and logs every call; the break ad picks its kind.
#include <gtest/gtest.h>

#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

TEST(Ads, LoggingBackendCountsAndLogsEachCall) {
  auto engine = testing_support::MakeEngine();
  lb::Ads& ads = engine->Get<lb::Ads>();
  lb::LoggingAdsBackend* log = ads.loggingBackend();
  ASSERT_NE(log, nullptr) << "the logging backend is the default";
  lb::LogCapture capture;

  // The question itself is counted and logged too, which is why the count below is 2 and not 1.
  EXPECT_FALSE(ads.IsInterstitialReady()) << "nothing is ready before initialisation";
  ads.Initialize("last-bell");
  ads.ShowBanner();
  EXPECT_TRUE(log->bannerVisible());
  ads.HideBanner();
  EXPECT_FALSE(log->bannerVisible());
  EXPECT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  ads.ShowDefaultAd();
  ads.ShowDefaultAd();

  EXPECT_EQ(log->Count(lb::AdCall::Initialize), 1);
  EXPECT_EQ(log->Count(lb::AdCall::ShowBanner), 1);
  EXPECT_EQ(log->Count(lb::AdCall::HideBanner), 1);
  EXPECT_EQ(log->Count(lb::AdCall::IsInterstitialReady), 2);
  EXPECT_EQ(log->Count(lb::AdCall::ShowInterstitial), 1);
  EXPECT_EQ(log->Count(lb::AdCall::ShowDefaultAd), 2);
  // One line for each call: one Initialize, two banner calls, two readiness questions, one
  // interstitial and two default ads make 8.
  EXPECT_EQ(capture.Count(lb::LogLevel::Info), 8);
  EXPECT_TRUE(capture.Contains(lb::LogLevel::Info, "Ads: ShowBanner (top)"));
  EXPECT_TRUE(capture.Contains(lb::LogLevel::Info, "Ads: Initialize last-bell"));
}

// Initialize makes an interstitial ready, so the first break shows one. With readiness switched
// off, the next two breaks fall back to the default ad.
TEST(Ads, BreakAdShowsAnInterstitialWhenReadyElseTheDefaultAd) {
  auto engine = testing_support::MakeEngine();
  lb::Ads& ads = engine->Get<lb::Ads>();
  lb::LoggingAdsBackend& log = *ads.loggingBackend();
  lb::LogCapture quiet;
  ads.Initialize();
  ads.ShowBreakAd();
  log.SetInterstitialReady(false);
  ads.ShowBreakAd();
  ads.ShowBreakAd();
  EXPECT_EQ(log.Count(lb::AdCall::ShowInterstitial), 1);
  EXPECT_EQ(log.Count(lb::AdCall::ShowDefaultAd), 2);
}

// A backend installed by a frontend replaces the logging one.
class Recording : public lb::AdsBackend {
 public:
  // Counts default ads through a pointer, because the ads object takes ownership of the backend.
  // The other calls do nothing, and an interstitial is reported as never ready, which sends
  // ShowBreakAd to the default ad.
  explicit Recording(int* shown) : shown_(shown) {}
  void Initialize(const std::string&) override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial() override {}
  void ShowDefaultAd() override { ++*shown_; }

 private:
  int* shown_;
};

TEST(Ads, InstalledBackendReceivesTheCalls) {
  auto engine = testing_support::MakeEngine();
  lb::Ads& ads = engine->Get<lb::Ads>();
  int shown = 0;
  ads.SetBackend(std::make_unique<Recording>(&shown));
  // The logging accessor gives null while another backend is installed, so callers have to check
  // it.
  EXPECT_EQ(ads.loggingBackend(), nullptr);
  ads.ShowBreakAd();
  EXPECT_EQ(shown, 1);
  // Passing null brings a logging backend back. Its count is 0, so the ad shown through the other
  // backend was not carried over.
  ads.SetBackend(nullptr);
  ASSERT_NE(ads.loggingBackend(), nullptr);
  EXPECT_EQ(ads.loggingBackend()->Count(lb::AdCall::ShowDefaultAd), 0);
}

}  // namespace
