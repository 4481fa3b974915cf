/*
 * CustomerRig lists where the parts go for a mood, in painting order. DrawCustomerPreview walks
 * that list, finds each part's art for one customer and draws it with its pivot on the listed
 * point. Left and right parts are reflected about the figure's middle line, kMid.
 */
#include "art/CustomerPreview.h"

#include <string>

#include "art/ArtCatalog.h"

namespace fp::art {
namespace {

constexpr float kMid = kCustomerFigureWidth * 0.5f;

// Adds a part and its mirror image. With kMid at 210, x = 172 puts the twin at 420 - 172 = 248,
// turned the opposite way.
void Pair(std::vector<CustomerPartPlacement>& out, std::string_view part, float x, float y, float rotation = 0.f) {
  out.push_back({part, x, y, rotation, false});
  out.push_back({part, 2 * kMid - x, y, -rotation, true});
}

}  // namespace

std::vector<CustomerPartPlacement> CustomerRig(CustomerMood mood) {
  std::vector<CustomerPartPlacement> rig;
  rig.push_back({"whiteCircle", kMid, 960});
  Pair(rig, "leg", 172, 660);
  // Arms hang slightly outwards: shoulder, elbow and wrist follow the part lengths.
  rig.push_back({"upperArm", 104, 392, 0.15f, false});
  rig.push_back({"lowerArm", 85, 519, 0.08f, false});
  rig.push_back({"fist1", 75, 660, 0.08f, false});
  rig.push_back({"upperArm", 2 * kMid - 104, 392, -0.15f, true});
  rig.push_back({"lowerArm", 2 * kMid - 85, 519, -0.08f, true});
  rig.push_back({"fist2", 2 * kMid - 75, 660, -0.08f, true});
  rig.push_back({"neck", kMid, 355});
  // Comes after the legs, arms and neck, so the torso covers them where they overlap.
  rig.push_back({"body", kMid, 530});
  rig.push_back({"downAccessory", kMid, 530});
  rig.push_back({"head", kMid, 215});
  const bool mad = mood == CustomerMood::Mad;
  Pair(rig, mad ? "eyeWhiteMad" : "eyeWhiteNormal", 170, 225);
  Pair(rig, "eyeBall", 172, 229);
  Pair(rig, mad ? "eyeOutlineMad" : "eyeOutlineNormal", 170, 225);
  if (!mad) Pair(rig, "eyeLidOpen", 170, 225);
  if (mood == CustomerMood::Sad) Pair(rig, "eyeBag", 170, 258);
  const float brow = mad ? 0.3f : (mood == CustomerMood::Sad ? -0.25f : 0.f);
  Pair(rig, "eyeBrown", 170, mad ? 192 : 184, brow);
  rig.push_back({"nose", kMid, 262});
  const char* mouth = "mouthNormal";
  if (mood == CustomerMood::Happy) mouth = "mouthHappy";
  if (mood == CustomerMood::Sad) mouth = "mouthSad";
  if (mad) mouth = "mouthMad";
  rig.push_back({mouth, kMid, 304});
  rig.push_back({"upAccessory", kMid, 215});
  return rig;
}

void DrawCustomerPreview(Canvas& canvas, int index, CustomerMood mood) {
  const ArtCatalog& cat = ArtCatalog::Instance();
  for (const CustomerPartPlacement& p : CustomerRig(mood)) {
    const ArtItem* item = cat.Find("customer/" + std::to_string(index) + "/" + std::string(p.part));
    // A part this customer has no art for is skipped, and the rest of the figure is still drawn.
    if (!item) continue;
    canvas.Save();
    canvas.Translate(p.x, p.y);
    canvas.Rotate(p.rotation);
    if (p.mirror) canvas.Scale(-1.f, 1.f);
    if (p.part == "whiteCircle") {
      // The scene tints the white blob into a shadow; do the same here.
      canvas.FillEllipse(0, 0, item->width * 0.5f, item->height * 0.5f,
                         Paint::Radial(0, 0, item->width * 0.5f, Color::Hex(0x3A2A30, 0.35f), Color::Hex(0x3A2A30, 0.f)));
      canvas.Restore();
      continue;
    }
    // Transforms apply to the part in reverse order: its pivot moves to the origin, then it is
    // mirrored, turned and moved into place. Mirroring and turning thus happen about the pivot.
    canvas.Translate(-item->width * item->pivotX, -item->height * item->pivotY);
    ArtCatalog::DrawInto(*item, canvas);
    canvas.Restore();
  }
}

}  // namespace fp::art
