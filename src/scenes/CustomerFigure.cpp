/*
 * Assembles a customer from image slots and attaches the components that dress, animate and voice
 * it. Positions are written in the rig's top-left, y-down coordinates and converted on the way to
 * local space, while Group supplies the joints that parts hang from. The slots are stored in the
 * CharacterChanger's references, and Catalogue supplies the sprites that go into them. Creation
 * order is also drawing order among siblings, so moving a line can put a part in front of or
 * behind its neighbours. Dressing comes last, once the slots are filled.
 */
#include "scenes/CustomerFigure.h"

#include <numbers>

#include "art/ArtCatalog.h"
#include "art/CustomerPreview.h"
#include "level/CharacterChanger.h"
#include "level/CustomerAnimation.h"
#include "level/SoundController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace fp {
namespace {

// Figure space is the rig's: 420 x 1000, y down, origin top-left. Local UI space is y up.
constexpr float kMidX = art::kCustomerFigureWidth / 2, kMidY = art::kCustomerFigureHeight / 2;

// Moves the origin to the figure's centre and turns y upwards: Up(172, 660) is (172 - 210, 500 -
// 660) = (-38, -160).
Vector2 Up(float x, float y) { return {x - kMidX, kMidY - y}; }
// Flipping the y axis reverses the sense of rotation, hence the minus sign: 0.15 radians in the
// rig becomes about -8.6 degrees here.
float Degrees(float rigRadians) { return -rigRadians * 180 / std::numbers::pi_v<float>; }

// A zero-size group whose origin is a joint of the figure.
RectTransform& Group(Scene& s, const std::string& name, Transform& parent, Vector2 local) {
  // Children of a group are placed relative to the joint, so turning or moving the group carries
  // them along.
  GameObject& go = s.CreateUIObject(name, &parent);
  RectTransform& rt = *go.rectTransform();
  rt.sizeDelta = {0, 0};
  rt.localPosition = {local.x, local.y, 0};
  return rt;
}

// One image slot: the part's box with its pivot at `local` (in the parent group's space).
Ref<Image> Part(Scene& s, const std::string& name, Transform& parent, std::string_view part, Vector2 local,
                float rigRadians = 0, bool mirror = false) {
  GameObject& go = s.CreateUIObject(name, &parent);
  RectTransform& rt = *go.rectTransform();
  // Every customer's parts share one set of boxes: customer 0's give the slot its shape.
  if (const art::ArtItem* item = art::ArtCatalog::Instance().Find("customer/0/" + std::string(part))) {
    // Without that art item the slot keeps the size and pivot it was created with.
    rt.sizeDelta = {item->width, item->height};
    rt.pivot = {item->pivotX, 1 - item->pivotY};  // the art measures its pivot from the top
  }
  rt.localPosition = {local.x, local.y, 0};
  rt.localEulerAngles.z = Degrees(rigRadians);
  // The flip happens about the pivot, so a mirrored part stays on its joint.
  if (mirror) rt.localScale.x = -1;
  Image& image = go.AddComponent<Image>();
  image.raycastTarget = false;
  return Ref<Image>(image);
}

// A child object per sound gives each clip a source and volume of its own.
AudioSource& Voice(Scene& s, Transform& parent, const char* name, const char* clip, float volume) {
  AudioSource& a = s.CreateObject(name, &parent).AddComponent<AudioSource>();
  a.clip = AudioClip::Named(clip);
  a.volume = volume;
  return a;
}

}  // namespace

// Sprite names are built from the customer's number, so entry i of the list holds the art under
// "customer/i/".
std::vector<CharacterStruct> CustomerFigure::Catalogue() {
  std::vector<CharacterStruct> list;
  for (int i = 0; i < art::kCustomerCount; ++i) {
    const std::string base = "customer/" + std::to_string(i) + "/";
    auto p = [&](const char* part) { return Sprite::Named(base + part); };
    // The values are matched to CharacterStruct by position, not by name. Swapping two of them, or
    // reordering the struct alone, would put the wrong picture in a slot without the compiler
    // noticing.
    list.push_back({p("head"), p("body"), p("upperArm"), p("lowerArm"), p("neck"), p("fist1"), p("fist2"), p("leg"),
                    p("eyeOutlineNormal"), p("eyeWhiteNormal"), p("eyeOutlineMad"), p("eyeWhiteMad"), p("eyeLidOpen"),
                    p("eyeLidClosed"), p("mouthSad"), p("mouthNormal"), p("mouthMad"), p("mouthHappy"), p("eyeBall"),
                    p("eyeBag"), p("eyeBrown"), p("nose"), p("whiteCircle"), p("downAccessory"), p("upAccessory")});
  }
  return list;
}

// Position and scale go on the root, so the parts below can keep using unscaled rig coordinates
// whatever size the caller asks for.
CharacterChanger& CustomerFigure::Build(Scene& s, Transform& parent, const std::string& name, Vector2 anchoredPosition,
                                        float scale) {
  GameObject& root = s.CreateUIObject(name, &parent);
  RectTransform& figure = *root.rectTransform();
  figure.sizeDelta = {art::kCustomerFigureWidth, art::kCustomerFigureHeight};
  figure.set_anchoredPosition(anchoredPosition);
  figure.localScale = {scale, scale, 1};
  CharacterChanger& changer = root.AddComponent<CharacterChanger>();
  changer.ListOfCharacters = Catalogue();
  // A reference, not a copy: the assignments below write straight into the component.
  CharacterSprites& slot = changer.CharacterReferences;

  // The shadows stay on the ground while the figure bobs and hops; the white blob is tinted.
  slot.shadowBig = Part(s, "ShadowBig", figure, "whiteCircle", Up(kMidX, 960));
  slot.shadowSmallRight = Part(s, "ShadowSmallRight", figure, "whiteCircle", Up(172, 975));
  // 2 * kMidX - x reflects a rig x about the figure's middle, here 172 to 248. The same form
  // places the other left-hand parts.
  slot.shadowSmallLeft = Part(s, "ShadowSmallLeft", figure, "whiteCircle", Up(2 * kMidX - 172, 975));
  for (Ref<Image>* shadow : {&slot.shadowBig, &slot.shadowSmallRight, &slot.shadowSmallLeft}) {
    (*shadow)->color = {0.23f, 0.16f, 0.19f, 0.35f};
  }
  // The small shadows reuse the big one's picture, narrowed to 35% and flattened to half its
  // height.
  for (Ref<Image>* small : {&slot.shadowSmallRight, &slot.shadowSmallLeft}) (*small)->transform().localScale = {0.35f, 0.5f, 1};

  // Whatever should move with the body goes under this group, which is handed to CustomerAnimation
  // below; the shadows stay outside it.
  RectTransform& pose = Group(s, "Pose", figure, {0, 0});
  slot.legRight = Part(s, "LegRight", pose, "leg", Up(172, 660));
  slot.legLeft = Part(s, "LegLeft", pose, "leg", Up(2 * kMidX - 172, 660), 0, true);

  // Each arm hangs from its shoulder, so turning the shoulder waves the whole arm. The right
  // arm is on the viewer's left; the left one is its mirror image.
  auto arm = [&](const char* side, bool mirror, Ref<Image>& upper, Ref<Image>& lower, Ref<Image>& fist,
                 Ref<Image>& open) -> RectTransform& {
    // The sign mirrors both offsets and angles. The upper arm's 0.15 radians gives about -8.6
    // degrees on the right and +8.6 on the left, matching the flipped picture.
    const float sign = mirror ? -1.0f : 1.0f;
    const Vector2 shoulder = Up(mirror ? 2 * kMidX - 104 : 104, 392);
    RectTransform& group = Group(s, std::string("Arm") + side, pose, shoulder);
    // Rig point to offset from the shoulder at (104, 392): the hand at (75, 660) becomes (-29,
    // -268) on the right arm and (29, -268) on the left.
    auto at = [&](float x, float y) { return Vector2{(x - 104) * sign, 392 - y}; };
    upper = Part(s, std::string("UpperArm") + side, group, "upperArm", at(104, 392), 0.15f * sign, mirror);
    lower = Part(s, std::string("LowerArm") + side, group, "lowerArm", at(85, 519), 0.08f * sign, mirror);
    // Both hand pictures share one point and angle, so one can replace the other without the hand
    // jumping.
    fist = Part(s, std::string("Hand") + side, group, "fist1", at(75, 660), 0.08f * sign, mirror);
    open = Part(s, std::string("Hand") + side + "2", group, "fist2", at(75, 660), 0.08f * sign, mirror);
    return group;
  };
  // The arms are built before the neck and body, so the torso draws over the shoulders.
  RectTransform& armRight = arm("Right", false, slot.upperArmRight, slot.lowerArmRight, slot.handRight, slot.handRight2);
  RectTransform& armLeft = arm("Left", true, slot.upperArmLeft, slot.lowerArmLeft, slot.handLeft, slot.handLeft2);

  slot.neck = Part(s, "Neck", pose, "neck", Up(kMidX, 355));
  slot.body = Part(s, "Body", pose, "body", Up(kMidX, 530));
  slot.downAccessory = Part(s, "DownAccessory", pose, "downAccessory", Up(kMidX, 530));

  RectTransform& head = Group(s, "Head", pose, Up(kMidX, 215));
  slot.head = Part(s, "HeadPicture", head, "head", {0, 0});
  // Face parts relative to the head's centre; the left eye mirrors the right one.
  auto face = [&](float x, float y) { return Vector2{x - kMidX, 215 - y}; };
  auto pair = [&](const std::string& what, std::string_view part, float x, float y, Ref<Image>& right, Ref<Image>& left) {
    right = Part(s, "EyeRight" + what, head, part, face(x, y));
    left = Part(s, "EyeLeft" + what, head, part, face(2 * kMidX - x, y), 0, true);
  };
  // The eye is stacked from back to front: whites, balls, outlines, then lids, with bags and brows
  // after them. Lids created earlier would be hidden behind the eye they should cover.
  pair("WhiteNormal", "eyeWhiteNormal", 170, 225, slot.EyeRightWhiteNormal, slot.EyeLeftWhiteNormal);
  pair("WhiteMad", "eyeWhiteMad", 170, 225, slot.EyeRightWhiteMad, slot.EyeLeftWhiteMad);
  pair("BallNormal", "eyeBall", 172, 229, slot.EyeBallRightNormal, slot.EyeBallLeftNormal);
  pair("BallMad", "eyeBall", 172, 229, slot.EyeBallRightMad, slot.EyeBallLeftMad);
  pair("OutlineNormal", "eyeOutlineNormal", 170, 225, slot.EyeRightOutlineNormal, slot.EyeLeftOutlineNormal);
  pair("OutlineMad", "eyeOutlineMad", 170, 225, slot.EyeRightOutlineMad, slot.EyeLeftOutlineMad);
  pair("Closed1Normal", "eyeLidOpen", 170, 225, slot.EyeClosedRight1Normal, slot.EyeClosedLeft1Normal);
  pair("Closed2Normal", "eyeLidClosed", 170, 225, slot.EyeClosedRight2Normal, slot.EyeClosedLeft2Normal);
  pair("BagMad", "eyeBag", 170, 258, slot.EyeBagRightMad, slot.EyeBagLeftMad);
  pair("BrowMad", "eyeBrown", 170, 186, slot.EyeBrowRightMad, slot.EyeBrowLeftMad);
  slot.nose = Part(s, "Nose", head, "nose", face(kMidX, 262));
  // The four mouths lie on the same point, one slot per mood.
  slot.mouthSad = Part(s, "MouthSad", head, "mouthSad", face(kMidX, 304));
  slot.mouthNormal = Part(s, "MouthNormal", head, "mouthNormal", face(kMidX, 304));
  slot.mouthMad = Part(s, "MouthMad", head, "mouthMad", face(kMidX, 304));
  slot.mouthHappy = Part(s, "MouthHappy", head, "mouthHappy", face(kMidX, 304));
  // Created last in the head, so headwear draws over the face and hair; its zero offset puts its
  // pivot at the head's centre.
  slot.upAccessory = Part(s, "UpAccessory", head, "upAccessory", {0, 0});

  root.AddComponent<Animator>();
  CustomerAnimation& motion = root.AddComponent<CustomerAnimation>();
  motion.Pose = &pose;
  motion.ArmLeft = &armLeft;
  motion.ArmRight = &armRight;
  SoundController& sounds = root.AddComponent<SoundController>();
  sounds.EyeBlink = &Voice(s, figure, "EyeBlink", "blink", 0.5f);
  sounds.BabyLaugh = &Voice(s, figure, "BabyLaugh", "laugh", 0.9f);
  sounds.Character = &Voice(s, figure, "Character", "voice", 0.9f);
  // Needs the catalogue and the slots filled above. It leaves the figure dressed as customer 0
  // until a caller picks another number.
  changer.ChangeCharacter(0);
  return changer;
}

}  // namespace fp
