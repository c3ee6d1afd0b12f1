// A copied page never points at its original: the switcher copies a page that asks for itself, and a
// Ref field that a component's VisitRefs leaves out keeps pointing at the original page, which then
// acts in the copy's place. Every page of the app's scene is copied here and every handle in the copy is
// looked at: those VisitRefs lists, and any other field of the component's own memory that holds the
// identity of an original page's entity.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/runtime/entity.h"
#include "tests/scene/app_scene_fixture.h"

namespace {

using engine::Component;
using engine::EntityId;
using engine::EntityIdHash;
using engine::Object;

struct EntitySet {
  std::unordered_set<EntityId, EntityIdHash> ids;
  void AddSubtree(const Object& o) {
    ids.insert(o.id());
    for (const auto& c : o.components()) ids.insert(c->id());
    for (const Object* child : o.children()) AddSubtree(*child);
  }
  bool Has(EntityId id) const { return ids.count(id) > 0; }
};

class ListedRefs : public engine::RefVisitor {
 public:
  std::vector<EntityId> ids;
  void Visit(EntityId& id) override {
    if (id) ids.push_back(id);
  }
};

std::string TypeName(const Component& c) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(c).name();
  std::free(name);
  return out;
}

// The name of the object an entity is, or is a component of.
std::string Where(EntityId id) {
  engine::Entity* e = engine::Entity::Resolve(id);
  if (auto* o = dynamic_cast<Object*>(e)) return o->Path();
  if (auto* c = dynamic_cast<Component*>(e)) return c->gameObject().Path() + " (a component)";
  return "?";
}

class PageCopyTest : public AppSceneTest {
 protected:
  // The entity ids of the scene start at a generation no field of plain data holds by chance, so that a
  // value in a component's memory that equals an entity's id is a handle: every registry slot the
  // scene will take is used and freed a few dozen times first.
  void BeforeLoad() override {
    for (int round = 0; round < 64; ++round) std::vector<engine::Entity> burn(40000);
  }

  // Handles in `copy`'s components (listed by VisitRefs, or found in their memory) that resolve outside
  // the copy, other than into the services and the switcher.
  std::vector<std::string> StrayHandles(const Object& original, const Object& copy) {
    EntitySet inOriginal, inCopy, allowed;
    inOriginal.AddSubtree(original);
    inCopy.AddSubtree(copy);
    allowed.AddSubtree(*Find("Services"));
    // The progress fills, whose routines outlive a hidden page, stand beside the pages on purpose.
    allowed.AddSubtree(*Find("Canvas/Persistent"));
    Object* gui = Find("Canvas/GUI");
    allowed.ids.insert(gui->id());
    for (const auto& c : gui->components()) allowed.ids.insert(c->id());

    std::vector<std::string> out;
    auto check = [&](const Component& c, EntityId id, const char* how) {
      if (!engine::Entity::Resolve(id) || inCopy.Has(id) || allowed.Has(id)) return;
      out.push_back(c.gameObject().Path() + ": a " + TypeName(c) + " " + how + " points at " + Where(id) +
                    (inOriginal.Has(id) ? " in the original page" : ""));
    };
    std::vector<const Object*> stack = {&copy};
    while (!stack.empty()) {
      const Object* o = stack.back();
      stack.pop_back();
      for (const Object* child : o->children()) stack.push_back(child);
      for (const auto& c : o->components()) {
        ListedRefs listed;
        c->VisitRefs(listed);
        for (EntityId id : listed.ids) check(*c, id, "field in VisitRefs");
        // Every 4-byte aligned pair of words of the object, past the component's own identity.
        const auto* bytes = static_cast<const unsigned char*>(dynamic_cast<const void*>(c.get()));
        for (size_t at = 0; at + sizeof(EntityId) <= c->ObjectSize(); at += alignof(EntityId)) {
          EntityId id;
          std::memcpy(&id, bytes + at, sizeof id);
          if (id == c->id() || !inOriginal.Has(id)) continue;
          bool isListed = false;
          for (EntityId l : listed.ids) isListed = isListed || l == id;
          if (!isListed) check(*c, id, "field left out of VisitRefs");
        }
      }
    }
    return out;
  }
};

TEST_F(PageCopyTest, EveryCopiedPagePointsOnlyAtItselfTheServicesAndTheSwitcher) {
  Object* pages = Find("Canvas/GUI/Pages");
  ASSERT_NE(pages, nullptr);
  std::vector<Object*> originals = pages->children();
  ASSERT_GE(originals.size(), 12u);
  // The copies wait under a hidden holder, so that none of them wakes up.
  Object* holder = scene.CreateObject("Copies", nullptr, false);
  std::set<std::string> names;
  for (Object* page : originals) {
    if (!page->GetComponent<Page>()) continue;
    names.insert(page->name());
    Object* copy = scene.Instantiate(*page, holder);
    std::string found;
    for (const std::string& line : StrayHandles(*page, *copy)) found += line + "\n";
    EXPECT_EQ(found, "") << page->name();
  }
  scene.Destroy(holder);
  EXPECT_EQ(names.size(), 14u);  // every page of kPages, the grid and the parents' page among them
  Frames(1);
}

}  // namespace
