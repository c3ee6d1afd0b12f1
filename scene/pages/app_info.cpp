// The about page, page "APPINFO": a back button, the app's picture and name, what it is, its version,
// and the privacy-policy and advert-settings links.
#include <string>

#include "ads/ump_manager.h"
#include "core/app.h"
#include "core/page_names.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localisation/i18n_text.h"
#include "scene/pages/pages.h"
#include "scene/theme.h"
#include "ui/framework/label_fit.h"
#include "ui/settings/app_info.h"
#include "ui/settings/hold_gate.h"
#include "ui/settings/private_policy.h"

namespace app {

namespace {
using engine::Object;
namespace th = theme;
using theme::Obj;
}  // namespace

void AddAppInfoPage(const PageContext& ctx) {
  Object* pageObject = ctx.AddPage(page_name::kAppInfo);
  auto* page = pageObject->AddComponent<AppInfo>();

  th::MakeCornerButton(pageObject, "BackBtn", "icon_back", th::Corner::Start)
      ->onClick.AddPersistentListener(page, &AppInfo::BackBtn);
  th::HeaderTitle(pageObject, "Title", "^aboutTitle", th::kHeadingSize, 180);

  th::Icon(pageObject, "AppIcon", "app_icon", {0, 590}, {300, 300});
  engine::Text* name = th::Label(pageObject, "AppName", "^appTitle1", th::kTitleSize, {0, 320}, {960, 130},
                                 th::ForMode(Mode::MULTIPLICATION).accent);
  name->fontStyle = engine::FontStyle::Bold;
  Obj(name)->AddComponent<LabelFit>();  // one line, clear of the icon above
  th::Label(pageObject, "AboutText", "^aboutText", th::kBodySize, {0, 80}, {940, 330});
  engine::Text* version =
      th::Label(pageObject, "Version", "^version", th::kSmallSize, {0, -110}, {900, 80}, th::kInkSoft);
  version->GetComponent<I18NText>()->SetParams({engine::Application::version()});

  th::BigButton privacy = th::MakeBigButton(pageObject, "PrivatePolicy", "^privacyPolicy", {0, -280}, {860, 160},
                                            th::SecondaryStyle(), "icon_lock");
  auto* policy = Obj(privacy.button)->AddComponent<PrivatePolicy>();
  policy->_btn = privacy.button;
  policy->_policyUrl = App::PrivacyPolicyUrl();

  th::BigButton ads = th::MakeBigButton(pageObject, "ShowFormOnDemand", "^adSettings", {0, -470}, {860, 160},
                                        th::PlainStyle(), "icon_settings");
  if (UmpManager* ump = ctx.scene.FindObjectOfType<UmpManager>(true)) {
    ads.button->onClick.AddPersistentListener(ump, &UmpManager::ShowFormOnDemand);
  }

  // The way to the parents' page: held for 3 s while the ring fills. Its words are long in every language
  // and two lines of Arabic overrun the button, so they may shrink further than a child's label to stay on
  // one line (a grown-up reads them), and the button leaves room for two lines of most scripts.
  th::BigButton parents =
      th::MakeBigButton(pageObject, "ParentsGate", "^reportHold", {0, -660}, {860, 170}, th::PlainStyle(), "hold_ring");
  Obj(parents.label)->GetComponent<LabelFit>()->minSize = 40;
  parents.icon->color = th::kTrack;
  const engine::Vector2 ringSize = parents.icon->rectTransform()->sizeDelta;
  engine::Image* ring = th::Icon(Obj(parents.icon), "Ring", "hold_ring", {0, 0}, ringSize);
  ring->color = th::kRight;
  ring->type = engine::Image::Type::Filled;
  ring->fillMethod = engine::Image::FillMethod::Vertical;
  ring->fillOrigin = static_cast<int>(engine::Image::OriginVertical::Bottom);
  ring->fillAmount = 0.f;
  auto* gate = Obj(parents.button)->AddComponent<HoldGate>();
  gate->button = parents.button;
  gate->ring = ring;
  gate->page = page;
  gate->targetPage = "RODZICE";
}

}  // namespace app
