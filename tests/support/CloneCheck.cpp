/*
 * Checks a copied object tree against its original in two recursive walks. The first maps the ids
 * in the original to those of their counterparts and notes differences in shape; the second
 * collects the references of paired components and looks each one up in that map. The map has to
 * be complete before the second walk starts, because a component may refer to an object that comes
 * later in the tree.
 */
#include "support/CloneCheck.h"

#include <map>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace fp::test {
namespace {

// Both parts count, so an id with a reused slot but another generation is a different key.
bool Less(ObjectId a, ObjectId b) { return std::tie(a.slot, a.generation) < std::tie(b.slot, b.generation); }
using IdMap = std::map<ObjectId, ObjectId, decltype(&Less)>;

// Pairs every object, transform and component of the original with its copy.
void Pair(const GameObject& original, const GameObject& copy, IdMap& pairs, std::vector<std::string>& problems) {
  pairs.emplace(original.id(), copy.id());
  pairs.emplace(original.transform().id(), copy.transform().id());
  const auto& from = original.components();
  const auto& to = copy.components();
  if (from.size() != to.size()) {
    problems.push_back(original.Path() + ": " + std::to_string(from.size()) + " components, the copy has " +
                       std::to_string(to.size()));
  }
  // Entry 0 is left out, here and in Compare; the transforms were paired above. Stopping at the
  // shorter list still pairs what both sides have.
  for (std::size_t i = 1; i < from.size() && i < to.size(); ++i) pairs.emplace(from[i]->id(), to[i]->id());
  const int children = original.transform().childCount();
  if (children != copy.transform().childCount()) {
    problems.push_back(original.Path() + ": the copy has another number of children");
    // The children stay unpaired, so references to them count as external in Compare.
    return;
  }
  for (int c = 0; c < children; ++c) {
    Pair(original.transform().GetChild(c)->gameObject(), copy.transform().GetChild(c)->gameObject(), pairs, problems);
  }
}

void Compare(const GameObject& original, const GameObject& copy, const IdMap& pairs, CloneCheck& out) {
  const auto& from = original.components();
  const auto& to = copy.components();
  for (std::size_t i = 1; i < from.size() && i < to.size(); ++i) {
    std::vector<ObjectId> was, now;
    for (const RefField& f : from[i]->RefFields()) f.collect(*from[i], was);
    for (const RefField& f : to[i]->RefFields()) f.collect(*to[i], now);
    const std::string where = original.Path() + " " + from[i]->TypeName();
    // References are matched by position, which means nothing once the counts differ; the
    // component is skipped and neither counter moves.
    if (was.size() != now.size()) {
      out.problems.push_back(where + ": " + std::to_string(now.size()) + " references, the original has " +
                             std::to_string(was.size()));
      continue;
    }
    for (std::size_t r = 0; r < was.size(); ++r) {
      const auto inside = pairs.find(was[r]);
      const bool live = Object::Resolve(was[r]) != nullptr;
      // If panel A was copied to B, a reference to A must have become B, while one to an outside
      // object X must still be X. A destroyed target no longer resolves and is expected to keep
      // its old id, as is an unset one.
      const ObjectId expected = inside != pairs.end() && live ? inside->second : was[r];
      (inside != pairs.end() && live ? out.internal : out.external) += 1;
      if (!(now[r] == expected)) {
        out.problems.push_back(where + ": reference " + std::to_string(r) +
                               (inside != pairs.end() ? " still names the original tree" : " changed though it points outside"));
      }
    }
  }
  for (int c = 0; c < original.transform().childCount() && c < copy.transform().childCount(); ++c) {
    Compare(original.transform().GetChild(c)->gameObject(), copy.transform().GetChild(c)->gameObject(), pairs, out);
  }
}

}  // namespace

CloneCheck CloneCheck::Of(const GameObject& original, const GameObject& copy) {
  CloneCheck out;
  // The comparator is a function pointer, so the map must be given it here; a default-constructed
  // map would call null.
  IdMap pairs(&Less);
  Pair(original, copy, pairs, out.problems);
  Compare(original, copy, pairs, out);
  return out;
}

std::string CloneCheck::Report() const {
  std::string text;
  for (const std::string& p : problems) text += p + "\n";
  return text;
}

}  // namespace fp::test
