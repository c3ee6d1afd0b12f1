#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "ads/event_broker.h"
#include "engine/render/backend.h"
#include "engine/player/frame_loop.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
class Provider : public ComponentT<Provider> {
 public:
  float height = 0;
  float Height() { return height; }
};

class EventBrokerTest : public ::testing::Test {
 protected:
  void SetUp() override { EventBroker::GetAdBanerHeight.Clear(); }
  void TearDown() override { EventBroker::GetAdBanerHeight.Clear(); }
  Provider* MakeProvider(float h) {
    auto* p = scene.CreateObject("p")->AddComponent<Provider>();
    p->height = h;
    return p;
  }
  Scene scene;
  NullBackend backend;
  FrameLoop loop{scene, backend};
};
}  // namespace

TEST_F(EventBrokerTest, LastAddedProviderWinsAndRemovalRestoresTheEarlierOne) {
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 0.0f);
  Provider* a = MakeProvider(150);
  Provider* b = MakeProvider(90);
  EventBroker::GetAdBanerHeight.Add(a, &Provider::Height);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 150.0f);
  EventBroker::GetAdBanerHeight.Add(b, &Provider::Height);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 90.0f);
  // The same provider twice: removal takes the last occurrence only.
  EventBroker::GetAdBanerHeight.Add(a, &Provider::Height);
  EventBroker::GetAdBanerHeight.Remove(a, &Provider::Height);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 90.0f);
  EventBroker::GetAdBanerHeight.Remove(b, &Provider::Height);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 150.0f);
  EventBroker::GetAdBanerHeight.Remove(a, &Provider::Height);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 0.0f);
  // Removing what is not there is harmless.
  EventBroker::GetAdBanerHeight.Remove(a, &Provider::Height);
  EXPECT_EQ(EventBroker::GetAdBanerHeight.Count(), 0u);
}

TEST_F(EventBrokerTest, CallablesAndDestroyedProviders) {
  auto id = EventBroker::GetAdBanerHeight.Add([] { return 40.0f; });
  Provider* p = MakeProvider(70);
  EventBroker::GetAdBanerHeight.Add(p, &Provider::Height);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 70.0f);
  // A provider whose object is gone no longer answers.
  scene.Destroy(&p->gameObject());
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 40.0f);
  EventBroker::GetAdBanerHeight.Remove(id);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 0.0f);
}

TEST_F(EventBrokerTest, ManagerProvidesWhileItLivesAndTheSecondOneDestroysItself) {
  Object* first = scene.CreateObject("Ads");
  AdsManager* manager = first->AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::Instance(), manager);
  EXPECT_EQ(EventBroker::GetAdBanerHeight.Count(), 1u);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 0.0f);  // no banner

  Ref<Object> second = scene.CreateObject("Ads2");
  second->AddComponent<AdsManager>();
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_FALSE(second);
  EXPECT_EQ(AdsManager::Instance(), manager);
  EXPECT_EQ(EventBroker::GetAdBanerHeight.Count(), 1u);

  scene.Destroy(first);
  loop.RunFrame(FrameLoop::kFixedStep);
  EXPECT_EQ(EventBroker::GetAdBanerHeight.Count(), 0u);
  EXPECT_EQ(EventBroker::CallGerAdBanerHeight(), 0.0f);
  EXPECT_EQ(AdsManager::Instance(), nullptr);
}

TEST_F(EventBrokerTest, FullScreenAdCallbackRunsExactlyOnceAndTheLoaderIsHiddenAgain) {
  Object* obj = scene.CreateObject("Ads");
  Object* loaderObj = scene.CreateObject("Loader");
  loaderObj->SetActive(false);
  AdsManager* manager = obj->AddComponent<AdsManager>();
  manager->loader = loaderObj;
  // Without an interstitial controller on its object nothing can be shown: the callback runs at once.
  // (The manager recomputes its hidden state from the reward time at each request; the shown and the
  // hidden paths, with controllers, are tested in ads_manager_test.cpp.)
  for (int request = 0; request < 2; ++request) {
    int closed = 0;
    manager->ShowFullScreenAd([&] { ++closed; });
    EXPECT_EQ(closed, 1) << request;
    loop.RunFrame(FrameLoop::kFixedStep);
    EXPECT_EQ(closed, 1) << request;
    EXPECT_FALSE(loaderObj->activeSelf());
  }
  // Banner requests and page hiding return at once and raise nothing.
  int raised = 0;
  manager->OnAdsStateChanged.Add([&](AdsManager*, const AdsStateEventArgs&) { ++raised; });
  manager->RequestBanner();
  manager->HideBanner();
  manager->Show();
  manager->LoadFullScreenAd();
  EXPECT_EQ(raised, 0);
  manager->RaiseAdsStateChanged(true);
  EXPECT_EQ(raised, 1);
}
