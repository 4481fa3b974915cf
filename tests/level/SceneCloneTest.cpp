// Copies of the game's real scene trees keep their references straight: every component's
// listed references into the copied tree follow the copy, the others stay.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/CloneCheck.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

TEST(SceneCloneTest, EveryTreeOfTheGameplaySceneCopiesWithItsReferencesFollowingTheCopy) {
  PlaySession play;
  play.StartLevel(5);
  Harness& h = play.h;
  std::vector<GameObject*> roots = h.engine().scenes().active().rootObjects();
  for (GameObject* go : h.engine().scenes().persistent().rootObjects()) roots.push_back(go);
  GameObject& holder = GameObject::Create("Holder");
  holder.SetActive(false);  // the copies stay asleep
  int internal = 0;
  for (GameObject* root : roots) {
    GameObject& copy = Instantiate(*root, &holder.transform());
    const CloneCheck check = CloneCheck::Of(*root, copy);
    EXPECT_TRUE(check.problems.empty()) << root->name << ":\n" << check.Report();
    internal += check.internal;
  }
  EXPECT_GT(internal, 50);  // the panels, the press, the choice bars and the menu hold plenty
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace fp::test
