// The drawn advertising overlay: each advert kind and the consent form above the app's own canvas,
// through the offscreen backend, with their controls tapped through the real pointer path. Set
// TT_SCREENSHOT_DIR to keep the pictures.
#include <cstdlib>

#include "engine/platform/input.h"
#include "engine/render/input_queue.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/picture_tools.h"
#include "engine/player/frame_loop.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/ad_overlay_host.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/consent.h"
#include "engine/sdk/full_screen_ad.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/sdk/sdk_test_support.h"

using namespace engine;
using namespace engine::sdk;

namespace {

// Adds a drawn scene to the SDK set-up. The adverts appear as objects under "AdsSdkOverlay" in
// this same scene, so tests can find them by path, tap them and compare pixels in a screenshot.
class OverlayTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Time and the input queue are static, so whatever an earlier test left there is cleared
    // before the scene is built.
    Time::Reset();
    InputQueue::Clear();
    // The app's page: a plain grey canvas.
    Object* page = scene.CreateObject("Canvas");
    page->AddComponent<RectTransform>();
    page->AddComponent<Canvas>();
    page->AddComponent<CanvasScaler>();
    Object* bg = scene.CreateObject("Background", page);
    bg->AddComponent<RectTransform>()->FillParent();
    bg->AddComponent<Image>()->color = Color::FromBytes(200, 200, 200);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Settling before each frame lets pending SDK callbacks take effect in the frame that
      // follows, and events raised by one frame are delivered before the next.
      Settle();
      loop.RunFrame(FrameLoop::kFixedStep);
    }
  }
  Picture Shot(const char* name) {
    std::optional<Picture> p = backend.Screenshot(scene);
    EXPECT_TRUE(p);
    // The failure is already recorded above; the tiny picture merely gives the function something
    // to return.
    if (!p) return Picture(1, 1);
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR")) SavePng(*p, std::string(dir) + "/" + name + ".png");
    return *p;
  }
  // Loads an interstitial, counts its closed events in `closed` and shows it.
  void ShowInterstitial(int& closed) {
    // This handle is gone when the helper returns, yet callers expect the advert to stay on screen
    // and to report its close, so being shown must be enough to keep it working.
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("unit-i", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> a, std::optional<LoadAdError>) { ad = a; });
    Settle();
    // A failed ASSERT leaves only this helper, not the test that called it; the same holds in Tap.
    ASSERT_TRUE(ad);
    ad->OnAdFullScreenContentClosed.Add([&closed] { ++closed; });
    ad->Show();
    Frames(2);
  }
  // Taps the centre of the object at `path` as a finger would.
  void Tap(const char* path) {
    Object* o = scene.FindPath(path);
    ASSERT_TRUE(o) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    Vector2 c = o->GetComponent<RectTransform>()->worldRect().center();
    // Press and release go into separate frames, so the UI sees a press at this point before the
    // release. The two frames at the end deliver the callbacks the tap caused.
    InputQueue::PushPointer({PointerEvent::Type::Down, c});
    loop.RunFrame(FrameLoop::kFixedStep);
    InputQueue::PushPointer({PointerEvent::Type::Up, c});
    loop.RunFrame(FrameLoop::kFixedStep);
    Frames(2);
  }
  // Compares red, green and blue within 3 steps of 255 and ignores alpha. A float channel is first
  // rounded to a byte: 200/255 becomes 200, so 197 to 203 match.
  static bool Near(Rgba a, Color b) {
    auto d = [](uint8_t x, float y) { return std::abs(int(x) - int(y * 255.f + 0.5f)) <= 3; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
  }
  std::string TextAt(const char* path) {
    Object* o = scene.FindPath(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }

  Scene scene;
  OffscreenBackend backend{&UiSystem::Instance(), false};
  FrameLoop loop{scene, backend};
};

// Same colour as the page background made in SetUp, so a match means the page is visible at that
// pixel.
const Color kGrey = Color::FromBytes(200, 200, 200);

}  // namespace

TEST_F(OverlayTest, BannerIsAStripAtTheBottomAboveThePage) {
  auto banner = BannerView::Create("unit-b", AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Bottom);
  banner->LoadAd(AdRequest{});
  Frames(2);
  Picture p = Shot("banner");
  // Rows count from the top. A strip of 168 pixels on a 1920 pixel screen begins at row 1752, so
  // row 1910 lies inside it and row 1745 is seven pixels above.
  EXPECT_TRUE(Near(p.GetPixel(540, 1920 - 10), Color::FromBytes(255, 214, 64)));
  EXPECT_TRUE(Near(p.GetPixel(540, 1920 - 175), kGrey));  // just above its 168 pixels
  EXPECT_TRUE(Near(p.GetPixel(540, 900), kGrey));
  EXPECT_EQ(TextAt("AdsSdkOverlay/Banner/Unit"), "unit-b");
  banner->Hide();
  // The picture follows the overlay's state after a frame has run, so one is needed between Hide
  // and the screenshot.
  Frames();
  EXPECT_TRUE(Near(Shot("banner-hidden").GetPixel(540, 1920 - 10), kGrey));
}

TEST_F(OverlayTest, InterstitialCoversTheScreenUntilItsCloseControlIsTapped) {
  int closed = 0;
  ShowInterstitial(closed);
  Picture p = Shot("interstitial");
  EXPECT_TRUE(Near(p.GetPixel(540, 1800), Color::FromBytes(38, 50, 120)));
  // A corner and a point low on the screen both show the advert's colour, so it is not a strip or
  // a centred panel.
  EXPECT_TRUE(Near(p.GetPixel(10, 10), Color::FromBytes(38, 50, 120)));
  Tap("AdsSdkOverlay/Interstitial/Close");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(Near(Shot("interstitial-closed").GetPixel(540, 1800), kGrey));
}

TEST_F(OverlayTest, BackKeyGoesToTheAdvertOrTheFormNotToTheApp) {
  int closed = 0;
  ShowInterstitial(closed);
  // Keys are fed by hand from here on, without running the loop, so the input frame has to be
  // started explicitly.
  Input::BeginFrame();
  Input::FeedKey(KeyCode::Escape, true);
  // The advert consumes both the press and the release, so the app sees neither, and the advert
  // closes.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Input::FeedKey(KeyCode::Escape, false);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Settle();
  EXPECT_EQ(closed, 1);
  // Nothing shown: the key is the app's again.
  Input::FeedKey(KeyCode::Escape, true);
  Input::FeedKey(KeyCode::Escape, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

  ConsentInformation::Update({}, [](std::optional<FormError>) {});
  Settle();
  std::shared_ptr<ConsentForm> form;
  ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = f; });
  Settle();
  int dismissed = 0;
  form->Show([&](std::optional<FormError>) { ++dismissed; });
  // Starts a new input frame so that the release the app has just seen does not carry over into
  // the check below.
  Input::BeginFrame();
  Input::FeedKey(KeyCode::Escape, true);
  Input::FeedKey(KeyCode::Escape, false);
  Settle();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(AdOverlay::consentFormShown());
  // The back key dismisses the form without making a choice, so the status stays as the update
  // left it.
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::NotRequired);
}

TEST_F(OverlayTest, RewardedShowsItsCountdownThenTheReward) {
  Settings::Set("adsSdk.rewardedSeconds", 3);
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::Load("unit-r", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, std::optional<LoadAdError>) { ad = a; });
  Settle();
  int rewards = 0, closed = 0;
  ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
  ad->Show([&](Reward) { ++rewards; });
  Frames(2);
  // Slightly less than 3 seconds remain after two frames, so the label rounds to whole seconds
  // instead of cutting the fraction off.
  EXPECT_EQ(TextAt("AdsSdkOverlay/Rewarded/Countdown"), "Reward in 3 s");
  Picture p = Shot("rewarded-countdown");
  EXPECT_TRUE(Near(p.GetPixel(540, 1800), Color::FromBytes(20, 110, 70)));
  // With the two frames already run this makes 182 steps, a little over 3 seconds at sixty steps a
  // second.
  Frames(3 * 60);
  EXPECT_EQ(TextAt("AdsSdkOverlay/Rewarded/Countdown"), "Reward granted");
  // The reward arrives while the advert is still on screen; closing it afterwards must not grant a
  // second one.
  EXPECT_EQ(rewards, 1);
  Shot("rewarded-granted");
  Tap("AdsSdkOverlay/Rewarded/Close");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 1);
}

TEST_F(OverlayTest, ConsentFormTakesTheAnswerFromItsControls) {
  Outcome("consent", "required");
  ConsentInformation::Update({}, [](std::optional<FormError>) {});
  Settle();
  std::shared_ptr<ConsentForm> form;
  ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = f; });
  Settle();
  int dismissed = 0;
  form->Show([&](std::optional<FormError> e) {
    EXPECT_FALSE(e);
    ++dismissed;
  });
  Frames(2);
  Picture p = Shot("consent-form");
  EXPECT_TRUE(Near(p.GetPixel(80, 960), Color::white()));  // the panel, left of its buttons
  EXPECT_FALSE(Near(p.GetPixel(20, 20), kGrey));           // the page is dimmed around the panel
  Tap("AdsSdkOverlay/ConsentForm/Panel/Consent");
  EXPECT_EQ(dismissed, 1);
  // The update gave Required, so this status can only come from the tapped button.
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(AdOverlay::consentFormShown());
}
