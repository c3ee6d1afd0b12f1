#include "ui/framework/page_preparer.h"

#include <algorithm>
#include <set>
#include <type_traits>
#include <utility>

#include "engine/runtime/idle_work.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "localisation/i18n_text.h"
#include "ui/framework/deferred_setup.h"
#include "ui/framework/deferred_sprite.h"
#include "ui/framework/gui_manager.h"
#include "ui/framework/label_fit.h"

namespace page_preparer {
namespace {

// Whole-page cards at the reference size (a few megabytes each) are drawn when their page first shows;
// what waits prepared, pictures and texts together, stays within a budget, taken in page order.
constexpr size_t kLargestPicture = 2u << 20;
constexpr size_t kBudget = 16u << 20;

// Whether the object shows as soon as its page does: it and every parent up to the page are active
// themselves. What the page opens later (its dialogs, a folded panel) waits for its own first show.
bool ShowsWithPage(const engine::Object& o, const engine::Object& pages) {
  for (const engine::Object* p = &o; p && p->parent() != &pages; p = p->parent()) {
    if (!p->activeSelf()) return false;
  }
  return true;
}

// The pixels a picture drawn at the object's size holds, 4 bytes a pixel: pictures are drawn at the
// reference size (scale 1) or, scaled ones (rounded faces), at the screen's up to 1, texts at the screen's.
size_t PictureBytes(const engine::Object& o, float scale) {
  const engine::RectTransform* rt = o.GetComponent<engine::RectTransform>();
  if (!rt) return 0;
  const engine::Rect r = rt->rect();
  return static_cast<size_t>(std::max(0.0f, r.width * scale) * std::max(0.0f, r.height * scale)) * 4;
}

// Whether the component holds something prepared that no show has taken yet.
bool Waiting(const DeferredSprite& c) { return c.prepared() != nullptr; }
bool Waiting(const engine::Text& c) { return !c.NeedsPreparing() && !c.gameObject().activeInHierarchy(); }

// Queues T's preparation for the objects that show with their page, within what is left of `bytes`
// (what waits prepared from an earlier walk counts against it too).
template <class T>
void QueueEach(engine::Object& pages, float scale, size_t& bytes) {
  // Pictures of one size are mostly one shared picture (a card's face, an icon used twice): counted once.
  std::set<std::pair<int, int>> sizes;
  for (T* component : pages.GetComponentsInChildren<T>(true)) {
    if (!ShowsWithPage(component->gameObject(), pages)) continue;
    if constexpr (std::is_same_v<T, DeferredSetup>) {
      if (!component->NeedsPreparing()) continue;
    } else {
      if constexpr (std::is_same_v<T, engine::Text>) {
        if (component->gameObject().activeInHierarchy()) continue;  // shown ones are laid out anyway
      }
      float drawnAt = 1.0f;  // reference-size pictures
      if constexpr (std::is_same_v<T, engine::Text>) drawnAt = scale;
      if constexpr (std::is_same_v<T, DeferredSprite>) {
        if (component->scaled()) drawnAt = std::min(1.0f, scale);
      }
      size_t picture = PictureBytes(component->gameObject(), drawnAt);
      if constexpr (std::is_same_v<T, DeferredSprite>) {
        if (const auto* rt = component->template GetComponent<engine::RectTransform>()) {
          const engine::Vector2 size = rt->size();
          if (!sizes.insert({static_cast<int>(size.x), static_cast<int>(size.y)}).second) picture = 0;
        }
      }
      if (!component->NeedsPreparing()) {
        if (Waiting(*component)) bytes -= std::min(bytes, picture);
        continue;
      }
      if (picture > kLargestPicture || picture > bytes) continue;
      bytes -= picture;
    }
    engine::IdleWork::Post([ref = engine::Ref<T>(component), scale] {
      T* c = ref.get();
      if (!c) return;
      if constexpr (std::is_same_v<T, engine::Text>) {
        // A localised label is translated first, so that what is laid out is what the show shows.
        if (I18NText* translation = c->template GetComponent<I18NText>()) translation->Prepare();
        if (LabelFit* fit = c->template GetComponent<LabelFit>()) fit->Fit();  // then at its size
        c->Prepare(scale);
      } else {
        c->Prepare();
      }
    });
  }
}

}  // namespace

void QueuePages(GUIManager& switcher) {
  // The walk itself waits for rest too: the frame that ends a slide has enough to do.
  engine::IdleWork::Post([ref = engine::Ref<GUIManager>(&switcher)] {
    GUIManager* s = ref.get();
    engine::Object* pages = s ? s->pagesHolder.get() : nullptr;
    if (!pages) return;
    const engine::Canvas* canvas = s->gameObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    size_t bytes = kBudget;
    // Setups first: the lesson's cubes and the stars of the results are the largest decoding costs.
    QueueEach<DeferredSetup>(*pages, scale, bytes);
    QueueEach<DeferredSprite>(*pages, scale, bytes);
    QueueEach<engine::Text>(*pages, scale, bytes);
  });
}

}  // namespace page_preparer
