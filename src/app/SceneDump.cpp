/*
 * Walks the persistent scene and then the active one, and writes each as an indented tree under a
 * heading with its name. WriteScene starts at the root objects and WriteObject recurses through
 * the transforms' children, so a parent's line comes before those of its children. Nothing is kept
 * between calls.
 */
#include "app/SceneDump.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace fp {
namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  return buf;
}

// Depth sets the indent at two spaces a level, so a grandchild of a root (depth 2) starts after
// four.
void WriteObject(const GameObject& go, int depth, std::ostream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << go.name << (go.activeSelf() ? "" : " [inactive]");
  const Vector3 p = go.transform().localPosition;
  // An object with a RectTransform shows its anchored position in place of the local one.
  if (const RectTransform* rt = go.rectTransform()) {
    const Vector2 a = rt->anchoredPosition();
    out << " anchored(" << Num(a.x) << ", " << Num(a.y) << ")";
  } else {
    out << " (" << Num(p.x) << ", " << Num(p.y) << ", " << Num(p.z) << ")";
  }
  if (auto* sr = go.GetComponent<SpriteRenderer>(); sr && sr->sprite) out << " sprite=" << sr->sprite.name();
  if (auto* img = go.GetComponent<Image>(); img && img->sprite) out << " image=" << img->sprite.name();
  out << '\n';
  for (const Transform* t : go.transform().children()) WriteObject(t->gameObject(), depth + 1, out);
}

void WriteScene(const Scene& scene, const char* label, std::ostream& out) {
  out << "# " << label << " \"" << scene.name() << "\"\n";
  for (const GameObject* root : scene.rootObjects()) WriteObject(*root, 0, out);
}

}  // namespace

void SceneDump::Write(Engine& engine, std::ostream& out) {
  WriteScene(engine.scenes().persistent(), "scene", out);
  WriteScene(engine.scenes().active(), "scene", out);
}

}  // namespace fp
