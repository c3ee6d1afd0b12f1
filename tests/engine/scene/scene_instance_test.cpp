// The scene's one instance of a component: found in the scene when none is registered, kept, and
// forgotten when it goes.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/scene_instance.h"

using namespace engine;

namespace {

class Service : public ComponentT<Service> {};

TEST(SceneInstance, FindsTheFirstLiveInstanceIncludingInactiveOnesAndKeepsIt) {
  SceneInstance<Service> instance;
  EXPECT_EQ(instance.Find(), nullptr) << "no scene";
  Scene scene;
  EXPECT_EQ(instance.Find(), nullptr) << "a scene without one";
  Object* hidden = scene.CreateObject("hidden");
  // Switched off before the component is added, so first has never been active and must still be
  // found.
  hidden->SetActive(false);
  Service* first = hidden->AddComponent<Service>();
  Service* second = scene.CreateObject("second")->AddComponent<Service>();
  EXPECT_EQ(instance.Find(), first);
  // Find also registers what it found, without a call to Set.
  EXPECT_EQ(instance.Registered(), first);
  instance.Set(second);
  EXPECT_EQ(static_cast<Service*>(instance), second) << "reads like the pointer";
  instance.Forget(first);
  EXPECT_EQ(instance.Registered(), second) << "forgetting another one changes nothing";
  scene.Destroy(&second->gameObject());
  EXPECT_EQ(instance.Registered(), second) << "a destroy waits for the end of the frame";
  instance.Forget(second);
  // Nothing is registered now, and second still exists but is about to be destroyed, so the search
  // settles on first.
  EXPECT_EQ(instance.Find(), first);
  // An instance waiting for its destruction can still be registered; it reads as none only after
  // the step below has removed it.
  instance.Set(second);
  scene.StepAfterRender();
  EXPECT_EQ(instance.Registered(), nullptr) << "a destroyed instance reads as none";
  EXPECT_EQ(instance.Find(), first);
}

TEST(SceneInstance, AnInstanceBeingDestroyedIsNotFound) {
  SceneInstance<Service> instance;
  Scene scene;
  Service* going = scene.CreateObject("going")->AddComponent<Service>();
  Service* staying = scene.CreateObject("staying")->AddComponent<Service>();
  // going was created first and stays in the scene until the end of the frame, so Find has to pass
  // over it to reach staying.
  scene.Destroy(&going->gameObject());
  EXPECT_EQ(instance.Find(), staying);
  EXPECT_FALSE(!instance);
}

}  // namespace
