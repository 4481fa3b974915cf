#pragma once
// CloneCheck: whether a copy made by Instantiate kept its references straight. Walking the
// original and the copy side by side, every reference a copied component holds (as its
// RefFields list them) must name the counterpart of what the original's names when that lay
// inside the original tree, and the very same object otherwise.
//
//   GameObject& copy = Instantiate(panel, &holder);
//   CloneCheck check = CloneCheck::Of(panel, copy);
//   EXPECT_TRUE(check.problems.empty()) << check.Report();
#include <string>
#include <vector>

namespace fp {
class GameObject;
}

namespace fp::test {

struct CloneCheck {
  std::vector<std::string> problems;  // one readable line each
  int internal = 0;                   // references into the tree, followed to the copy
  int external = 0;                   // references elsewhere (or unset), kept

  static CloneCheck Of(const GameObject& original, const GameObject& copy);
  std::string Report() const;
};

}  // namespace fp::test
