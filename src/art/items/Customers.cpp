// Fifteen customers, each cut into the 25 parts the game's customer figure is assembled from.
// One set of part drawings, parameterised per person (skin, hair style and colour, eyes,
// clothes, accessories). Part boxes and pivots match the rig in art/CustomerPreview.cpp.
//
// Part coordinates: the head box is 260 x 280 with the face centred at (130, 150); the upper
// accessory box is 300 x 320 laid over the head (head point (x, y) is (x + 20, y + 20)); the
// lower accessory box is 280 x 340 laid over the body (body point (x, y) is (x + 10, y + 5)).
#include <array>
#include <cmath>
#include <string>

#include "art/CustomerPreview.h"
#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::Deg;
using toon::kPi;

// Each style is split between HairBack() and HairFront(), so a new value needs a case in
// HairFront() and, if hair should show behind the face, one in HairBack() too. Bald also gets its
// own brow shade in Brow().
enum class Hair { Short, Long, Bald, Afro, Spiky, Bun, Pigtails, Bob, Buzz, Pixie, Curly };
// Beard and GreyBeard both come with a moustache. They differ only in colour, because GreyBeard
// ignores the person's hair colour.
enum class Facial { None, Beard, Mustache, GreyBeard };
// The shirt decides more than the torso: ShortSleeves(), Torso(), Body(), UpperArm() and
// LowerArm() all depend on it, so a new value has to be thought through in each of them.
enum class Shirt { Tee, Striped, Dress, Hoodie, Suit, Cardigan, Chef, Jersey, Flannel, Leather, Blouse };
enum class Up { Cap, SunHat, RoundGlasses, Headphones, Sunglasses, Flower, SquareGlasses, Bow, ChefHat, Beret,
                Beanie, CatGlasses, Headband, HeartShades, Crown };
enum class Down { Badge, Pearls, Bowtie, BagStrap, Backpack, Scarf, Tie, Heart, Neckerchief, Camera, Medal, Chain,
                  Handbag };

// One row of kPeople, filled in by position, so the field order here must match the order of the
// values in the table. Inserting a field in the middle shifts all the values after it.
struct Person {
  Color skin;
  Hair hair;
  // Also colours the brows, the moustache and a plain beard, and for Bald the tufts at the sides.
  Color hairColor;
  Facial facial;
  Color iris;
  // Adds lash strokes to both eye outlines and to the closed lid. The open lid does not use it.
  bool lashes;
  Shirt shirt;
  Color shirtColor;
  // Shows as the hip strip in Body() unless the shirt is a Dress, and on the legs unless bareLegs
  // is set.
  Color pants;
  // Gives skin-coloured legs with white socks in Leg(). It is not derived from the shirt, so a
  // Dress row has to set it itself.
  bool bareLegs;
  Color shoes;
  Up up;
  // Main colour of the accessory only. Details such as the cap's star or the sun hat's ribbon have
  // fixed colours in UpAccessory().
  Color upColor;
  Down down;
  Color downColor;
};

// The row index is the customer number in the item names, so reordering rows changes who each
// number draws. The size comes from kCustomerCount, so an extra row does not compile until that
// constant grows. AddCustomers() keeps pointers to these rows, which static storage makes valid
// for later drawing.
const Person kPeople[kCustomerCount] = {
    {Color::Hex(0xFFD9B8), Hair::Short, Color::Hex(0x6B4226), Facial::None, Color::Hex(0x4A7FC0), false, Shirt::Tee,
     Color::Hex(0x3D8FE0), Color::Hex(0x34508A), false, Color::Hex(0xF4F4F4), Up::Cap, Color::Hex(0xE8413C), Down::Badge,
     Color::Hex(0xFFD23A)},
    {Color::Hex(0xE8B48A), Hair::Long, Color::Hex(0x2A1E1E), Facial::None, Color::Hex(0x6B3E26), true, Shirt::Dress,
     Color::Hex(0xFF7AA8), Color::Hex(0xFF7AA8), true, Color::Hex(0xE8413C), Up::SunHat, Color::Hex(0xF2D28A),
     Down::Pearls, Color::Hex(0xFFFFFF)},
    {Color::Hex(0xF6C9A8), Hair::Bald, Color::Hex(0xC9C9CF), Facial::GreyBeard, Color::Hex(0x5A8A5A), false,
     Shirt::Cardigan, Color::Hex(0x5FA35A), Color::Hex(0x7A5A3A), false, Color::Hex(0x5A3A22), Up::RoundGlasses,
     Color::Hex(0x5A3A22), Down::Bowtie, Color::Hex(0xD8343F)},
    {Color::Hex(0x8D5A3B), Hair::Afro, Color::Hex(0x1E1614), Facial::None, Color::Hex(0x4A2A18), true, Shirt::Hoodie,
     Color::Hex(0xFFC83A), Color::Hex(0x3A5FA0), false, Color::Hex(0xFF5C8A), Up::Headphones, Color::Hex(0x2EC4B6),
     Down::BagStrap, Color::Hex(0x8E5BE8)},
    {Color::Hex(0xFFDCC0), Hair::Spiky, Color::Hex(0xF07A2A), Facial::None, Color::Hex(0x3A9A5A), false,
     Shirt::Striped, Color::Hex(0xE8413C), Color::Hex(0x6B8E3A), false, Color::Hex(0x3A3F4B), Up::Sunglasses,
     Color::Hex(0x2A2E3A), Down::Backpack, Color::Hex(0x3D8FE0)},
    {Color::Hex(0xFCD5B5), Hair::Bun, Color::Hex(0xF2CD5C), Facial::None, Color::Hex(0x3A7FC0), true, Shirt::Blouse,
     Color::Hex(0x9A6BE0), Color::Hex(0x2E2E3A), false, Color::Hex(0x9A6BE0), Up::Flower, Color::Hex(0xFF6F91),
     Down::Scarf, Color::Hex(0xFF9FBF)},
    {Color::Hex(0x6B4330), Hair::Buzz, Color::Hex(0x1A1412), Facial::Beard, Color::Hex(0x3A2418), false, Shirt::Suit,
     Color::Hex(0x2F4270), Color::Hex(0x2F4270), false, Color::Hex(0x2A1E1A), Up::SquareGlasses,
     Color::Hex(0x1E1E24), Down::Tie, Color::Hex(0xE8413C)},
    {Color::Hex(0xD9A27A), Hair::Pigtails, Color::Hex(0x7A4A2A), Facial::None, Color::Hex(0x4A8A3A), true,
     Shirt::Dress, Color::Hex(0x2EC4B6), Color::Hex(0x2EC4B6), true, Color::Hex(0xFFD23A), Up::Bow,
     Color::Hex(0xE8413C), Down::Heart, Color::Hex(0xFF5C8A)},
    {Color::Hex(0xFFD2B0), Hair::Short, Color::Hex(0x3A2A22), Facial::Mustache, Color::Hex(0x3A6AA0), false,
     Shirt::Chef, Color::Hex(0xFAFAFA), Color::Hex(0x3A3F4B), false, Color::Hex(0x2A2A30), Up::ChefHat,
     Color::Hex(0xFFFFFF), Down::Neckerchief, Color::Hex(0xE8413C)},
    {Color::Hex(0xF5D3B5), Hair::Bob, Color::Hex(0x1A1618), Facial::None, Color::Hex(0x3A2418), true, Shirt::Suit,
     Color::Hex(0x3FA96A), Color::Hex(0xE9D9B8), false, Color::Hex(0x8A5A32), Up::Beret, Color::Hex(0xD8343F),
     Down::Camera, Color::Hex(0x3A3F4B)},
    {Color::Hex(0xC98E64), Hair::Short, Color::Hex(0x5A3A22), Facial::Beard, Color::Hex(0x5A3A22), false,
     Shirt::Flannel, Color::Hex(0xC8392F), Color::Hex(0x3A4A6A), false, Color::Hex(0x8A5A32), Up::Beanie,
     Color::Hex(0xE8B43A), Down::Scarf, Color::Hex(0x8A94A6)},
    {Color::Hex(0xFAD2B8), Hair::Bun, Color::Hex(0xD8D8E0), Facial::None, Color::Hex(0x6A8AC0), true, Shirt::Cardigan,
     Color::Hex(0xB79CE8), Color::Hex(0x6A5A7A), false, Color::Hex(0x5A3A4A), Up::CatGlasses, Color::Hex(0xE84A8A),
     Down::Pearls, Color::Hex(0xFFF4E0)},
    {Color::Hex(0x7B4A32), Hair::Buzz, Color::Hex(0x1A1412), Facial::None, Color::Hex(0x3A2418), false, Shirt::Jersey,
     Color::Hex(0xFF8A1C), Color::Hex(0x2A2E3A), false, Color::Hex(0xFFFFFF), Up::Headband, Color::Hex(0xE8413C),
     Down::Medal, Color::Hex(0xFFC83A)},
    {Color::Hex(0xFFE0CC), Hair::Pixie, Color::Hex(0xFF5CA8), Facial::None, Color::Hex(0x8A4AC0), true,
     Shirt::Leather, Color::Hex(0x2A2A33), Color::Hex(0x3A3F5A), false, Color::Hex(0xE8413C), Up::HeartShades,
     Color::Hex(0xFF4F9A), Down::Chain, Color::Hex(0xC9CED8)},
    {Color::Hex(0xA86E4B), Hair::Curly, Color::Hex(0x2A1A14), Facial::None, Color::Hex(0x4A2A18), true, Shirt::Suit,
     Color::Hex(0x7A808E), Color::Hex(0x4A4E5A), false, Color::Hex(0xD8343F), Up::Crown, Color::Hex(0xFFC83A),
     Down::Handbag, Color::Hex(0xD8343F)},
};

// Shared by the eye outlines, the lashes and the closed lid, so their lines match although they
// are separate parts.
const Color kInk = Color::Hex(0x3B2A30);

// The usual style for skin, hair and cloth, with the outline width as the one thing callers
// choose. The result is a copy, so Head() and Body() can change the shading on theirs without
// touching other parts.
toon::BodyStyle Soft(float outline = 5.f) {
  toon::BodyStyle s = toon::Style(outline, 0.14f, 0.f);
  return s;
}

// UpperArm() and LowerArm() both ask this, which keeps the two halves of an arm in agreement: true
// means a bare forearm. A shirt not listed here counts as long-sleeved.
bool ShortSleeves(Shirt s) { return s == Shirt::Tee || s == Shirt::Striped || s == Shirt::Dress || s == Shirt::Jersey; }

// ---- head -------------------------------------------------------------------------------

Path Face() {
  Path p;
  // The points mirror around x = 130, for example 230 with 30 and 184 with 76, so edit them in
  // pairs to keep the face symmetric.
  p.AddSmoothClosed({{130, 40}, {196, 52}, {230, 112}, {226, 196}, {184, 250}, {130, 266}, {76, 250}, {34, 196},
                     {30, 112}, {64, 52}});
  return p;
}

// Head() calls this before it paints the ears and face, so only hair that reaches past them stays
// visible.
void HairBack(Canvas& c, const Person& d) {
  const Color h = d.hairColor;
  switch (d.hair) {
    case Hair::Long: {
      Path p;
      p.MoveTo(30, 120).CubicTo(20, 30, 240, 30, 230, 120).LineTo(246, 300).QuadTo(130, 320, 14, 300).Close();
      toon::Body(c, p, h, Soft());
      break;
    }
    case Hair::Curly: {
      toon::Body(c, toon::Cloud(130, 170, 118, 118, 12, 0.06f), h, Soft());
      break;
    }
    case Hair::Afro: {
      toon::Body(c, toon::Cloud(130, 118, 124, 104, 14, 0.05f), h, Soft());
      break;
    }
    case Hair::Bun: {
      toon::Body(c, Path().AddCircle(130, 26, 34), h, Soft());
      break;
    }
    case Hair::Pigtails: {
      // The factor s mirrors one tail to both sides, with centres at x 14 and 246. The inner part
      // of each is covered later by the ear and the face.
      for (float s : {-1.f, 1.f}) {
        Path tail;
        tail.AddEllipse(130 + s * 116, 150, 36, 56);
        toon::Body(c, tail, h, Soft());
      }
      break;
    }
    case Hair::Bob: {
      Path p;
      p.MoveTo(22, 130).CubicTo(16, 20, 244, 20, 238, 130).LineTo(240, 230).QuadTo(206, 246, 190, 230).LineTo(70, 230)
          .QuadTo(54, 246, 20, 230).Close();
      toon::Body(c, p, h, Soft());
      break;
    }
    // Short, Bald, Spiky, Buzz and Pixie have nothing behind the head.
    default:
      break;
  }
}

// Runs last in Head(), over the face and any beard, so the lower edge of each shape forms the
// hairline. The switch lists each style without a default, which lets a compiler that checks enum
// switches point out a new one.
void HairFront(Canvas& c, const Person& d) {
  const Color h = d.hairColor;
  switch (d.hair) {
    case Hair::Short: {
      Path p;
      p.MoveTo(30, 126).CubicTo(18, 20, 242, 20, 230, 126).QuadTo(214, 92, 196, 84).QuadTo(150, 100, 96, 72)
          .QuadTo(60, 90, 30, 126).Close();
      toon::Body(c, p, h, Soft());
      break;
    }
    case Hair::Long:
    case Hair::Curly: {
      Path p;
      p.MoveTo(28, 150).CubicTo(16, 24, 244, 24, 232, 150).QuadTo(200, 80, 130, 70).QuadTo(60, 80, 28, 150).Close();
      toon::Body(c, p, h, Soft());
      break;
    }
    case Hair::Bald: {
      // The tufts are centred at x 34 and 226 and reach down to y 154, so they lap over the tops
      // of the ears, which start at y 134.
      for (float s : {-1.f, 1.f}) {
        Path tuft;
        tuft.AddEllipse(130 + s * 96, 120, 18, 34);
        toon::Body(c, tuft, h, Soft(4.f));
      }
      toon::Gloss(c, 100, 62, 26, 10, -0.3f, 0.6f);
      break;
    }
    // The whole afro is the cloud from HairBack(), and the face is painted over its middle.
    case Hair::Afro:
      break;
    case Hair::Spiky: {
      // The points go up the left side, across the spikes and down the right. The last three,
      // (196, 86), (130, 80) and (64, 86), form the hairline.
      toon::Body(c, toon::RoundedPolygon({{30, 128}, {22, 60}, {60, 70}, {62, 14}, {104, 46}, {130, 0}, {156, 46},
                                          {198, 14}, {200, 70}, {238, 60}, {230, 128}, {196, 86}, {130, 80}, {64, 86}},
                                         8),
                 h, Soft());
      break;
    }
    case Hair::Bun:
    case Hair::Pigtails: {
      Path p;
      p.MoveTo(30, 126).CubicTo(20, 26, 240, 26, 230, 126).QuadTo(196, 70, 130, 74).QuadTo(64, 70, 30, 126).Close();
      toon::Body(c, p, h, Soft());
      // The parting ends at (130, 74), the middle point of the fringe above, so move both
      // together.
      c.Stroke(Path().MoveTo(130, 40).QuadTo(126, 60, 130, 74), toon::OutlineOf(h).WithAlpha(0.6f), 3.f);
      break;
    }
    case Hair::Bob: {
      Path p;
      p.MoveTo(28, 140).CubicTo(18, 20, 242, 20, 232, 140).LineTo(220, 112).QuadTo(130, 118, 40, 112).Close();
      toon::Body(c, p, h, Soft());
      break;
    }
    case Hair::Buzz: {
      Path p;
      p.MoveTo(34, 118).CubicTo(26, 26, 234, 26, 226, 118).QuadTo(130, 70, 34, 118).Close();
      toon::Body(c, p, h, Soft(4.f));
      break;
    }
    case Hair::Pixie: {
      Path p;
      p.MoveTo(28, 140).CubicTo(14, 20, 246, 16, 232, 130).QuadTo(190, 70, 150, 96).QuadTo(120, 70, 80, 100)
          .QuadTo(50, 100, 28, 140).Close();
      toon::Body(c, p, h, Soft());
      break;
    }
  }
}

// Paints from back to front: back hair, ears, face, cheeks, beard, moustache, front hair. The
// order matters because each layer hides the edges of the one before. Eyes, brows, nose and mouth
// are not drawn here, since they are parts of their own.
void Head(Canvas& c, const Person& d) {
  HairBack(c, d);
  for (float s : {-1.f, 1.f}) {
    toon::Body(c, Path().AddEllipse(130 + s * 98, 160, 20, 26), d.skin, Soft());
    // The ear fold must bulge away from the face on both sides. The left arc goes from 100 to 260
    // degrees through 180, and the right one mirrors it from -80 to 80 through 0.
    c.Stroke(Path().AddArc(130 + s * 100, 160, 9, 13, s < 0 ? Deg(100) : Deg(-80), s < 0 ? Deg(260) : Deg(80)),
             d.skin.Darker(0.3f), 3.f);
  }
  toon::BodyStyle s = Soft(6.f);
  s.shadeDx = 0.06f;
  s.shadeDy = 0.06f;
  toon::Body(c, Face(), d.skin, s);
  c.FillEllipse(74, 206, 20, 12, Color::Hex(0xFF6F7A, 0.28f));
  c.FillEllipse(186, 206, 20, 12, Color::Hex(0xFF6F7A, 0.28f));
  // A full beard takes this branch and the moustache branch below. A plain Mustache takes only the
  // second.
  if (d.facial == Facial::Beard || d.facial == Facial::GreyBeard) {
    const Color b = d.facial == Facial::GreyBeard ? Color::Hex(0xE4E4EA) : d.hairColor;
    Path beard;
    beard.MoveTo(36, 190).QuadTo(44, 266, 130, 276).QuadTo(216, 266, 224, 190).QuadTo(206, 214, 176, 206)
        .QuadTo(130, 192, 84, 206).QuadTo(54, 214, 36, 190).Close();
    toon::Body(c, beard, b, Soft());
  }
  if (d.facial == Facial::Mustache || d.facial == Facial::Beard || d.facial == Facial::GreyBeard) {
    const Color b = d.facial == Facial::GreyBeard ? Color::Hex(0xE4E4EA) : d.hairColor;
    Path m;
    m.MoveTo(130, 206).CubicTo(110, 192, 84, 196, 80, 214).CubicTo(96, 208, 112, 216, 130, 212)
        .CubicTo(148, 216, 164, 208, 180, 214).CubicTo(176, 196, 150, 192, 130, 206).Close();
    // Painted after the beard so that its outline stays visible on top, with a thinner line
    // because the shape is small.
    toon::Body(c, m, b, Soft(4.f));
  }
  HairFront(c, d);
}

// ---- eyes, brows, nose, mouths -------------------------------------------------------------

Path EyeShape(bool mad, float grow = 0.f) {
  Path p;
  // Fits the 64 x 64 eye box, centred at (32, 32). The grow value adds to both radii, which lets
  // EyeLid() ask for a slightly larger copy of the same shape.
  p.AddEllipse(32, 32, 21 + grow, 25 + grow);
  if (!mad) return p;
  // Mad: the top is cut by a line sloping down towards the nose (the box's right side).
  Path m;
  // Without grow, the cut runs from (11, 22) to (53, 36), so the eye is lower on the nose side.
  m.MoveTo(32 - 21 - grow, 22).LineTo(32 + 21 + grow, 36);
  // From 20 to 168 degrees the arc passes through 90, which is the bottom because y grows
  // downwards. Close() then joins its left end to the start of the cut.
  m.AddArc(32, 32, 21 + grow, 25 + grow, Deg(20), Deg(180 - 12), true);
  return m.Close();
}

// The white and the outline are separate parts built from the same EyeShape(), so they line up
// when laid over each other in equal boxes.
void EyeWhite(Canvas& c, bool mad) { c.Fill(EyeShape(mad), Color::White()); }

void EyeOutline(Canvas& c, const Person& d, bool mad) {
  c.Stroke(EyeShape(mad), kInk, 5.f);
  if (d.lashes) {
    // Lashes sit on the box's left, the side away from the nose. The mad eye's upper edge is lower
    // there, so the lashes start at y 22 instead of 18 and 11.
    c.Stroke(Path().MoveTo(12, mad ? 22 : 18).LineTo(2, mad ? 16 : 10), kInk, 4.f);
    c.Stroke(Path().MoveTo(18, mad ? 22 : 11).LineTo(12, mad ? 14 : 2), kInk, 4.f);
  }
}

void EyeBall(Canvas& c, const Person& d) {
  c.FillCircle(15, 15, 13, d.iris);
  // The gradient is fully transparent in the middle, so the plain iris below shows through and
  // only the rim darkens. Its centre is 3 units below the eyeball's, which leaves the upper part
  // darker.
  c.FillCircle(15, 15, 13, Paint::Radial(15, 18, 13, d.iris.Lighter(0.2f).WithAlpha(0.f), d.iris.Darker(0.3f)));
  c.FillCircle(15, 15, 6.5f, Color::Hex(0x1A1216));
  // The highlights come after the pupil because the larger one overlaps its upper left edge.
  c.FillCircle(10.5f, 10.5f, 3.6f, Color::White());
  c.FillCircle(19, 19, 1.8f, Color::White(0.8f));
}

void EyeLid(Canvas& c, const Person& d, bool closed) {
  // The shift is made before Save(), so it still applies to the lash and crease strokes after
  // Restore(). It is also still in force on return, so anything drawn later on the same canvas
  // would be moved too.
  c.Translate(3, 3);  // the lid box is 70 wide; the eye sits at (35, 35)
  // Three extra units give radii of 24 and 28. That covers the 21 by 25 eye together with the
  // outer half of its 5-wide outline, which reaches 23.5 sideways.
  Path eye = EyeShape(false, 3.f);
  c.Save();
  c.Clip(eye);
  if (closed) {
    c.FillRect(0, 0, 64, 64, d.skin);
  } else {
    // An open lid covers the eye down to y 19, and the curved piece below adds a sag to about y
    // 21.5 in the middle.
    c.FillRect(0, 0, 64, 19, d.skin);
    c.Fill(Path().MoveTo(0, 19).QuadTo(32, 24, 64, 19).LineTo(64, 0).LineTo(0, 0).Close(), d.skin);
  }
  c.Restore();
  if (closed) {
    c.Stroke(Path().MoveTo(10, 32).QuadTo(32, 50, 54, 32), kInk, 5.f);
    if (d.lashes) {
      c.Stroke(Path().MoveTo(16, 38).LineTo(10, 46), kInk, 3.5f);
      c.Stroke(Path().MoveTo(26, 42).LineTo(24, 52), kInk, 3.5f);
    }
  } else {
    c.Stroke(Path().MoveTo(12, 17).QuadTo(32, 24, 52, 17), d.skin.Darker(0.35f), 4.f);
  }
}

void EyeBag(Canvas& c, const Person& d) {
  c.Stroke(Path().MoveTo(10, 8).QuadTo(30, 20, 50, 8), d.skin.Darker(0.3f).WithAlpha(0.8f), 4.f);
}

void Brow(Canvas& c, const Person& d) {
  // Bald rows carry a light hair colour for the tufts, and their brows are darkened a little less
  // than other people's.
  const Color b = d.hair == Hair::Bald ? d.hairColor.Darker(0.1f) : d.hairColor.Darker(0.15f);
  StrokeStyle s;
  s.width = 11.f;
  // The outline is the same curve drawn first at width 15, leaving a 2-unit rim around the 11-wide
  // brow. The lambda copies s, so both strokes share their other settings.
  c.Stroke(Path().MoveTo(10, 18).QuadTo(34, 4, 60, 14), toon::OutlineOf(b), [&] { StrokeStyle o = s; o.width = 15.f; return o; }());
  c.Stroke(Path().MoveTo(10, 18).QuadTo(34, 4, 60, 14), b, s);
}

void Nose(Canvas& c, const Person& d) {
  c.Fill(Path().AddEllipse(20, 22, 12, 10), d.skin.Darker(0.12f));
  c.Stroke(Path().MoveTo(10, 26).QuadTo(20, 34, 30, 26), d.skin.Darker(0.4f), 4.f);
  c.FillCircle(16, 18, 3.5f, Color::White(0.5f));
}

const Color kLip = Color::Hex(0x8A2A3A);

// The control point decides the mood: above the ends, at y 18, it arches the line into a frown.
// MouthNormal() puts it below the ends for a slight smile.
void MouthSad(Canvas& c) { c.Stroke(Path().MoveTo(26, 40).QuadTo(50, 18, 74, 40), kLip, 7.f); }
void MouthNormal(Canvas& c) { c.Stroke(Path().MoveTo(28, 26).QuadTo(50, 40, 72, 26), kLip, 7.f); }

void MouthMad(Canvas& c) {
  Path m;
  m.AddRoundRect(24, 18, 52, 26, 12);
  c.Fill(m, kLip);
  c.Save();
  // The two white strips have square corners, and the lower one runs to y 46 while the mouth ends
  // at 44, so the clip keeps the teeth inside the rounded shape.
  c.Clip(m);
  c.FillRect(24, 18, 52, 10, Color::White());
  c.FillRect(24, 36, 52, 10, Color::White());
  c.Restore();
  // Stroked after Restore(), otherwise the clip would cut away the outer half of the line.
  c.Stroke(m, kLip.Darker(0.2f), 4.f);
  c.Stroke(Path().MoveTo(24, 31).LineTo(76, 31), kLip.Darker(0.3f), 3.f);
}

void MouthHappy(Canvas& c) {
  Path m;
  m.MoveTo(18, 14).QuadTo(50, 20, 82, 14).CubicTo(82, 44, 66, 56, 50, 56).CubicTo(34, 56, 18, 44, 18, 14).Close();
  c.Fill(m, kLip);
  c.Save();
  c.Clip(m);
  c.FillRect(10, 8, 80, 14, Color::White());
  // The tongue is centred on the mouth's lowest point, y 56, so the clip leaves only its upper
  // half.
  c.FillEllipse(50, 56, 20, 13, Color::Hex(0xFF7F92));
  c.Restore();
  c.Stroke(m, kLip.Darker(0.2f), 4.f);
}

// ---- body, arms, legs ----------------------------------------------------------------------

Path Torso(Shirt s) {
  Path p;
  // A dress flares from x 40..220 at the waist to about 8..252 at the hem. The other shirts share
  // one nearly straight shape. Both end at y 326, inside the 330-high box.
  if (s == Shirt::Dress) {
    p.MoveTo(44, 40).QuadTo(52, 12, 92, 10).LineTo(168, 10).QuadTo(208, 12, 216, 40).LineTo(220, 150)
        .LineTo(252, 300).QuadTo(256, 326, 228, 326).LineTo(32, 326).QuadTo(4, 326, 8, 300).LineTo(40, 150).Close();
  } else {
    p.MoveTo(36, 44).QuadTo(44, 12, 90, 10).LineTo(170, 10).QuadTo(216, 12, 224, 44).LineTo(232, 298)
        .QuadTo(232, 326, 204, 326).LineTo(56, 326).QuadTo(28, 326, 28, 298).Close();
  }
  return p;
}

// Paints the shirt in layers: hood, filled torso, pattern, trousers, neckline, then the outline
// again. Everything between Save() and Restore() is clipped to the torso, so patterns may run past
// its edges.
void Body(Canvas& c, const Person& d) {
  const Path torso = Torso(d.shirt);
  const Color col = d.shirtColor;
  // The hood goes first so that the torso covers its lower half and it looks as if it hangs behind
  // the neck.
  if (d.shirt == Shirt::Hoodie) {
    toon::Body(c, Path().AddEllipse(130, 22, 78, 30), col.Darker(0.15f), Soft());
  }
  toon::BodyStyle s = Soft(6.f);
  s.shadeDx = 0.08f;
  s.shadeDy = 0.04f;
  toon::Body(c, torso, col, s);
  c.Save();
  c.Clip(torso);
  const Color line = toon::OutlineOf(col).WithAlpha(0.6f);
  switch (d.shirt) {
    case Shirt::Tee:
      c.Fill(toon::Star(130, 120, 34, 15, 5), Color::White(0.9f));
      break;
    case Shirt::Striped:
      // Stripes start every 44 units from y 40. The trousers are painted later, so any stripe
      // below y 290 disappears under them.
      for (int i = 0; i < 7; ++i) c.FillRect(0, 40 + static_cast<float>(i) * 44, 260, 18, Color::White(0.95f));
      break;
    case Shirt::Dress:
      // The belt covers y 140 to 156, around the narrowest point of the dress at y 150. Keep the
      // two together if the outline changes.
      c.FillRect(0, 140, 260, 16, col.Darker(0.2f));
      for (int i = 0; i < 6; ++i) c.FillCircle(40 + static_cast<float>(i) * 36, 250, 10, Color::White(0.8f));
      break;
    case Shirt::Hoodie:
      c.Fill(Path().AddRoundRect(70, 200, 120, 70, 24), col.Darker(0.1f));
      c.Stroke(Path().AddRoundRect(70, 200, 120, 70, 24), line, 4.f);
      c.Stroke(Path().MoveTo(110, 20).LineTo(106, 110), Color::White(), 5.f);
      c.Stroke(Path().MoveTo(150, 20).LineTo(154, 110), Color::White(), 5.f);
      break;
    case Shirt::Suit:
      // The white shirt front and both lapels meet at (130, 150), where the closing line of the
      // jacket starts, so these points have to move together.
      c.Fill(Path().AddPolygon({{92, 0}, {168, 0}, {130, 150}}), Color::White());
      c.Fill(Path().AddPolygon({{80, 0}, {118, 0}, {130, 150}, {100, 90}, {112, 70}}), col.Darker(0.15f));
      c.Fill(Path().AddPolygon({{180, 0}, {142, 0}, {130, 150}, {160, 90}, {148, 70}}), col.Darker(0.15f));
      for (int i = 0; i < 2; ++i) c.FillCircle(130, 190 + static_cast<float>(i) * 44, 7, col.Darker(0.35f));
      c.Stroke(Path().MoveTo(130, 150).LineTo(130, 330), line, 3.f);
      break;
    case Shirt::Cardigan:
      c.Fill(Path().AddPolygon({{100, 0}, {160, 0}, {130, 90}}), Color::Hex(0xF6F0E4));
      c.Stroke(Path().MoveTo(130, 90).LineTo(130, 330), line, 4.f);
      for (int i = 0; i < 4; ++i) c.FillCircle(142, 120 + static_cast<float>(i) * 50, 7, Color::Hex(0xF2D28A));
      c.Stroke(Path().AddRoundRect(56, 230, 50, 44, 10), line, 4.f);
      c.Stroke(Path().AddRoundRect(154, 230, 50, 44, 10), line, 4.f);
      break;
    case Shirt::Chef:
      for (int i = 0; i < 3; ++i) {
        c.FillCircle(100, 90 + static_cast<float>(i) * 60, 8, Color::Hex(0xC9CED8));
        c.FillCircle(160, 90 + static_cast<float>(i) * 60, 8, Color::Hex(0xC9CED8));
      }
      // This pale layer is 40 percent opaque and comes after the buttons, so it softens them
      // instead of hiding them.
      c.Fill(Path().AddRoundRect(40, 40, 180, 290, 20), Color::Hex(0xE8EEF5, 0.4f));
      break;
    case Shirt::Jersey: {
      // The jersey paints its own skin-coloured neck opening, which is why it is left out of the
      // general neckline below.
      c.Fill(Path().AddPolygon({{70, 0}, {190, 0}, {160, 60}, {100, 60}}), d.skin);
      c.Stroke(Path().MoveTo(100, 60).QuadTo(130, 70, 160, 60), line, 5.f);
      // Number 7.
      c.Stroke(Path().MoveTo(104, 130).LineTo(156, 130).LineTo(120, 230), Color::White(), 16.f);
      break;
    }
    case Shirt::Flannel:
      for (int i = 0; i < 7; ++i) {
        // Where a vertical and a horizontal band cross, the two 35 percent layers add up to about
        // 58 percent, which gives the darker squares of a plaid.
        c.FillRect(static_cast<float>(i) * 40, 0, 16, 330, Color::Hex(0x2A1E22, 0.35f));
        c.FillRect(0, static_cast<float>(i) * 50, 260, 16, Color::Hex(0x2A1E22, 0.35f));
      }
      c.Stroke(Path().MoveTo(130, 10).LineTo(130, 330), line, 4.f);
      break;
    case Shirt::Leather:
      c.Fill(Path().AddPolygon({{96, 0}, {164, 0}, {130, 80}}), Color::Hex(0xE8413C));
      c.Stroke(Path().MoveTo(150, 60).LineTo(120, 330), Color::Hex(0xC9CED8), 5.f);
      c.Fill(Path().AddPolygon({{80, 0}, {112, 0}, {100, 100}, {70, 70}}), col.Lighter(0.15f));
      c.Fill(Path().AddPolygon({{180, 0}, {148, 0}, {160, 100}, {190, 70}}), col.Lighter(0.15f));
      toon::Gloss(c, 70, 200, 12, 50, 0.f, 0.3f);
      break;
    case Shirt::Blouse:
      c.Fill(Path().AddEllipse(130, 16, 50, 30), Color::White());
      c.Stroke(Path().AddEllipse(130, 16, 50, 30), line, 4.f);
      for (int i = 0; i < 3; ++i) c.FillCircle(130, 90 + static_cast<float>(i) * 50, 6, Color::White());
      break;
  }
  // Trousers start at the hips (not under dresses).
  if (d.shirt != Shirt::Dress) {
    // Painted over the shirt pattern, with a darker 6-unit line as the waistband. The clip still
    // applies, so the strip follows the torso's rounded lower corners.
    c.FillRect(0, 290, 260, 40, d.pants);
    c.FillRect(0, 290, 260, 6, d.pants.Darker(0.25f));
  }
  // Neckline.
  if (d.shirt != Shirt::Suit && d.shirt != Shirt::Jersey && d.shirt != Shirt::Cardigan && d.shirt != Shirt::Leather &&
      d.shirt != Shirt::Blouse) {
    // For the shirts without a collar or opening of their own. The ellipse is centred at y 6,
    // above the torso's top edge at 10, so the clip leaves a shallow scoop down to y 28.
    c.Fill(Path().AddEllipse(130, 6, 40, 22), d.skin);
    c.Stroke(Path().AddEllipse(130, 6, 40, 22), toon::OutlineOf(col), 5.f);
  }
  c.Restore();
  // The pattern, trousers and neckline have painted over the inner half of the first outline, so
  // it is drawn again at the same width, now without the clip.
  c.Stroke(torso, toon::OutlineOf(col), 6.f);
}

void UpperArm(Canvas& c, const Person& d) {
  const Path arm = toon::Capsule(35, 30, 35, 150, 29);
  // A jersey is sleeveless. ShortSleeves() is true for it as well, so without this early return it
  // would get the sleeve below.
  if (d.shirt == Shirt::Jersey) {
    toon::Body(c, arm, d.skin, Soft());
    return;
  }
  toon::Body(c, arm, ShortSleeves(d.shirt) ? d.skin : d.shirtColor, Soft());
  if (ShortSleeves(d.shirt)) {
    // The sleeve lies over the bare arm and ends at y 90, halfway down the 180-high box.
    const Path sleeve = Path().AddRoundRect(2, 0, 66, 90, 30);
    toon::Body(c, sleeve, d.shirtColor, Soft());
    if (d.shirt == Shirt::Striped) {
      c.Save();
      // Keeps the stripe within the sleeve, which is only 66 wide against the stripe's 70.
      c.Clip(sleeve);
      c.FillRect(0, 40, 70, 16, Color::White(0.95f));
      c.Restore();
    }
  }
}

void LowerArm(Canvas& c, const Person& d) {
  const bool sleeve = !ShortSleeves(d.shirt);
  const Color col = sleeve ? d.shirtColor : d.skin;
  toon::Body(c, toon::Capsule(30, 22, 30, 148, 24), col, Soft());
  if (sleeve) {
    Path cuff;
    // The cuff sits near the wrist, over the end of the sleeve. A suit gets a white one, as if a
    // shirt showed below the jacket, and other long sleeves get a darker shade of their own
    // colour.
    cuff.AddRoundRect(4, 128, 52, 26, 10);
    toon::Body(c, cuff, d.shirt == Shirt::Suit ? Color::White() : col.Darker(0.12f), Soft(4.f));
  }
}

void Fist(Canvas& c, const Person& d, bool open) {
  Path fist;
  fist.AddRoundRect(12, 12, 56, 60, 26);
  toon::Body(c, fist, d.skin, Soft());
  // Both hands share one rounded shape, and only the lines differ: upright gaps between fingers
  // when open, three level folds at y 30, 43 and 56 when closed.
  if (open) {
    c.Stroke(Path().MoveTo(26, 60).LineTo(26, 46).MoveTo(40, 64).LineTo(40, 48).MoveTo(54, 60).LineTo(54, 46),
             d.skin.Darker(0.35f), 4.f);
  } else {
    for (int i = 0; i < 3; ++i) {
      const float y = 30 + static_cast<float>(i) * 13;
      c.Stroke(Path().MoveTo(40, y).LineTo(64, y), d.skin.Darker(0.35f), 4.f);
    }
  }
  // The thumb comes last so that it lies across the hand in both poses.
  toon::Body(c, Path().AddEllipse(20, 34, 14, 20), d.skin, Soft(4.f));
}

void Leg(Canvas& c, const Person& d) {
  const Color top = d.bareLegs ? d.skin : d.pants;
  Path leg;
  leg.AddRoundRect(16, 0, 58, 286, 24);
  toon::Body(c, leg, top, Soft());
  if (d.bareLegs) {
    Path sock;
    // The sock ends at y 286 like the leg itself, and the shoe painted afterwards covers its lower
    // end from about y 272.
    sock.AddRoundRect(16, 230, 58, 56, 14);
    toon::Body(c, sock, Color::White(), Soft(4.f));
  } else {
    // Trouser legs get a faint side seam and a darker hem at y 256, just above the shoe.
    c.Stroke(Path().MoveTo(60, 20).LineTo(60, 260), toon::OutlineOf(top).WithAlpha(0.4f), 3.f);
    c.FillRect(18, 256, 54, 10, top.Darker(0.2f));
  }
  // Shoe pointing outwards (the box's left side).
  Path shoe;
  shoe.MoveTo(80, 274).LineTo(80, 310).QuadTo(80, 318, 72, 318).LineTo(12, 318).QuadTo(0, 318, 2, 300)
      .QuadTo(6, 276, 40, 272).Close();
  toon::Body(c, shoe, d.shoes, Soft());
  c.FillRect(4, 306, 76, 8, d.shoes.Darker(0.3f));
}

void WhiteCircle(Canvas& c) {
  c.Save();
  c.Translate(150, 35);
  // A circle of radius 150 is squashed to 35 units high, filling the 300 x 70 box. Scaling the
  // canvas squashes the fade as well, so it reaches zero at the edge all the way round.
  c.Scale(1.f, 35.f / 150.f);
  c.FillCircle(0, 0, 150, Paint::Radial(0, 0, 150, {{0.f, Color::White()}, {0.55f, Color::White(0.7f)}, {1.f, Color::White(0.f)}}));
  c.Restore();
}

// ---- accessories ---------------------------------------------------------------------------

void Glasses(Canvas& c, Color frame, bool round, bool cat) {
  // In accessory coordinates y 170 is head y 150, and the lens centres 110 and 190 are head x 90
  // and 170, evenly placed around the face's centre at 130.
  const float ys = 170;
  for (float x : {110.f, 190.f}) {
    Path lens;
    // If round and cat were both set, round would win. With neither, the lens is a rounded
    // rectangle.
    if (round) lens.AddCircle(x, ys, 30);
    else if (cat) lens.AddPolygon({{x - 34, ys - 24}, {x + 30, ys - 16}, {x + 26, ys + 22}, {x - 26, ys + 24}});
    else lens.AddRoundRect(x - 32, ys - 24, 64, 48, 10);
    c.Fill(lens, Color::Hex(0xDDF2FF, 0.3f));
    c.Stroke(lens, frame, 8.f);
    c.Stroke(Path().MoveTo(x - 16, ys - 10).LineTo(x - 4, ys - 20), Color::White(0.8f), 4.f);
  }
  c.Stroke(Path().MoveTo(138, ys - 4).QuadTo(150, ys - 12, 162, ys - 4), frame, 7.f);
  // The two side arms start at the outer lens edges and run out to x 52 and 248, rising slightly
  // towards the ears.
  c.Stroke(Path().MoveTo(78, ys - 6).LineTo(52, ys - 12), frame, 7.f);
  c.Stroke(Path().MoveTo(222, ys - 6).LineTo(248, ys - 12), frame, 7.f);
}

// All coordinates here belong to the 300-wide box, whose centre x = 150 lies over the middle of
// the face. Within a case, later shapes cover earlier ones, so their order is part of the design.
void UpAccessory(Canvas& c, const Person& d) {
  const Color col = d.upColor;
  switch (d.up) {
    case Up::Cap: {
      Path crown;
      crown.MoveTo(46, 110).CubicTo(40, 10, 260, 10, 254, 110).Close();
      toon::Body(c, crown, col, Soft(6.f));
      Path brim;
      brim.MoveTo(40, 106).QuadTo(150, 90, 270, 110).QuadTo(292, 124, 262, 132).QuadTo(150, 112, 40, 126).Close();
      // The brim follows the crown so that it hides the crown's flat bottom edge.
      toon::Body(c, brim, col.Darker(0.15f), Soft(6.f));
      c.FillCircle(150, 34, 9, col.Darker(0.2f));
      c.Fill(toon::Star(150, 76, 20, 9, 5), Color::White());
      break;
    }
    case Up::SunHat: {
      Path brim;
      brim.AddEllipse(150, 96, 146, 30);
      // Here the brim comes first, because the crown rises out of its middle and must cover it.
      toon::Body(c, brim, col, Soft(6.f));
      Path crown;
      crown.MoveTo(76, 96).CubicTo(72, 10, 228, 10, 224, 96).QuadTo(150, 110, 76, 96).Close();
      toon::Body(c, crown, col, Soft(6.f));
      // The ribbon's lower edge repeats the crown's own bottom curve, from (224, 96) to (76, 96),
      // so a change to one needs the same change to the other.
      c.Fill(Path().MoveTo(78, 78).QuadTo(150, 90, 222, 78).LineTo(224, 96).QuadTo(150, 110, 76, 96).Close(), Color::Hex(0xFF7AA8));
      break;
    }
    case Up::RoundGlasses: Glasses(c, col, true, false); break;
    case Up::SquareGlasses: Glasses(c, col, false, false); break;
    case Up::CatGlasses: Glasses(c, col, false, true); break;
    case Up::Sunglasses: {
      for (float x : {110.f, 190.f}) {
        Path lens;
        lens.AddRoundRect(x - 34, 150, 68, 42, 16);
        // The lens colours are opaque, so these glasses hide whatever lies behind them, unlike the
        // tinted lenses in Glasses().
        c.Fill(lens, Paint::Linear(0, 150, 0, 192, Color::Hex(0x3A4A6A), Color::Hex(0x14161E)));
        c.Stroke(lens, col, 6.f);
        c.Stroke(Path().MoveTo(x - 20, 162).LineTo(x - 8, 156), Color::White(0.7f), 4.f);
      }
      c.Stroke(Path().MoveTo(140, 160).LineTo(160, 160), col, 7.f);
      break;
    }
    case Up::HeartShades: {
      for (float x : {108.f, 192.f}) {
        Path heart;
        heart.MoveTo(x, 196).CubicTo(x - 50, 170, x - 34, 136, x, 156).CubicTo(x + 34, 136, x + 50, 170, x, 196).Close();
        c.Fill(heart, col.WithAlpha(0.85f));
        c.Stroke(heart, col.Darker(0.3f), 6.f);
        c.FillCircle(x - 14, 160, 5, Color::White(0.8f));
      }
      c.Stroke(Path().MoveTo(140, 162).LineTo(160, 162), col.Darker(0.3f), 7.f);
      break;
    }
    case Up::Headphones: {
      Path band;
      band.MoveTo(40, 170).CubicTo(30, 10, 270, 10, 260, 170);
      // The band is an open line, so its outline is a wider stroke underneath: 22 against 14
      // leaves 4 units on each side. The headband, straps and bag handle use the same method.
      c.Stroke(band, toon::OutlineOf(col), 22.f);
      c.Stroke(band, col, 14.f);
      for (float x : {38.f, 262.f}) toon::Body(c, Path().AddRoundRect(x - 24, 140, 48, 70, 20), col, Soft(6.f));
      break;
    }
    case Up::Flower: {
      for (int i = 0; i < 5; ++i) {
        // Five petals sit 72 degrees apart, starting at (256, 74). Neighbouring centres are about
        // 23.5 apart and the radius is 16, so the petals overlap and leave no gaps.
        const float a = static_cast<float>(i) * 2 * kPi / 5.f;
        toon::Body(c, Path().AddCircle(236 + std::cos(a) * 20, 74 + std::sin(a) * 20, 16), col, Soft(4.f));
      }
      // Painted after the petals to cover the place where they meet.
      toon::Body(c, Path().AddCircle(236, 74, 12), Color::Hex(0xFFD23A), Soft(4.f));
      toon::Body(c, toon::Leaf(214, 92, 186, 112, 0.3f), Color::Hex(0x4FAE3A), Soft(4.f));
      break;
    }
    case Up::Bow: {
      Path bow;
      bow.MoveTo(150, 48).CubicTo(110, 10, 84, 30, 90, 56).CubicTo(94, 80, 120, 76, 150, 56)
          .CubicTo(180, 76, 206, 80, 210, 56).CubicTo(216, 30, 190, 10, 150, 48).Close();
      toon::Body(c, bow, col, Soft(6.f));
      toon::Body(c, Path().AddCircle(150, 52, 14), col.Darker(0.1f), Soft(5.f));
      break;
    }
    case Up::ChefHat: {
      Path hat = toon::Cloud(150, 46, 86, 40, 7, 0.07f, 0.2f);
      toon::Body(c, hat, col, Soft(6.f));
      Path band;
      // The band starts at y 70, above the bottom of the puffy top, and so covers its lower edge.
      band.AddRoundRect(68, 70, 164, 46, 10);
      toon::Body(c, band, col, Soft(6.f));
      c.Stroke(Path().MoveTo(100, 80).LineTo(100, 110).MoveTo(150, 80).LineTo(150, 110).MoveTo(200, 80).LineTo(200, 110),
               Color::Hex(0xC9CED8), 4.f);
      break;
    }
    case Up::Beret: {
      Path beret;
      beret.MoveTo(40, 96).CubicTo(40, 20, 250, 10, 262, 84).QuadTo(150, 110, 40, 96).Close();
      toon::Body(c, beret, col, Soft(6.f));
      c.Stroke(Path().MoveTo(150, 28).LineTo(156, 10), toon::OutlineOf(col), 8.f);
      break;
    }
    case Up::Beanie: {
      Path beanie;
      beanie.MoveTo(44, 116).CubicTo(40, 0, 260, 0, 256, 116).Close();
      toon::Body(c, beanie, col, Soft(6.f));
      c.Save();
      c.Clip(beanie);
      // The ribs are straight lines from y 20 to 120, and the clip cuts them to the dome. The
      // folded edge painted next hides their lower ends.
      for (int i = 0; i < 9; ++i) c.Stroke(Path().MoveTo(60 + static_cast<float>(i) * 22, 20).LineTo(60 + static_cast<float>(i) * 22, 120), toon::OutlineOf(col).WithAlpha(0.35f), 4.f);
      c.Restore();
      toon::Body(c, Path().AddRoundRect(38, 98, 224, 36, 14), col.Darker(0.1f), Soft(6.f));
      toon::Body(c, toon::Cloud(150, 14, 22, 20, 8, 0.06f), col.Lighter(0.3f), Soft(5.f));
      break;
    }
    case Up::Headband: {
      Path band;
      band.MoveTo(48, 100).QuadTo(150, 60, 252, 100);
      c.Stroke(band, toon::OutlineOf(col), 30.f);
      c.Stroke(band, col, 22.f);
      c.Stroke(band, Color::White(), 5.f);
      break;
    }
    case Up::Crown: {
      Path crown;
      crown.AddPolygon({{90, 90}, {84, 30}, {116, 58}, {150, 16}, {184, 58}, {216, 30}, {210, 90}});
      toon::Body(c, toon::RoundedPolygon({{90, 90}, {84, 30}, {116, 58}, {150, 16}, {184, 58}, {216, 30}, {210, 90}}, 6),
                 col, toon::Style(6.f, 0.14f, 0.5f));
      c.FillCircle(150, 66, 10, Color::Hex(0xE8413C));
      c.FillCircle(112, 74, 7, Color::Hex(0x3D8FE0));
      c.FillCircle(188, 74, 7, Color::Hex(0x3FA96A));
      break;
    }
  }
}

// Coordinates belong to the 280-wide box laid over the body, so the body's middle at x 130 is x
// 140 here. Neck items are centred on that line, and changing the box offset would move them all.
void DownAccessory(Canvas& c, const Person& d) {
  const Color col = d.downColor;
  switch (d.down) {
    case Down::Badge:
      toon::Body(c, Path().AddCircle(190, 90, 20), col, toon::Style(5.f, 0.14f, 0.5f));
      c.Fill(toon::Star(190, 90, 12, 5, 5), Color::White());
      break;
    case Down::Pearls:
      for (int i = 0; i < 11; ++i) {
        // Eleven pearls run from 20 to 160 degrees in steps of 14. The sixth is at 90 degrees, the
        // lowest point, which keeps the string symmetric at (140, 60).
        const float a = Deg(20 + static_cast<float>(i) * 14);
        toon::Body(c, Path().AddCircle(140 + std::cos(a) * 56, 8 + std::sin(a) * 52, 8), col, toon::Style(3.f, 0.1f, 0.7f));
      }
      break;
    case Down::Bowtie: {
      Path bow;
      bow.AddPolygon({{140, 26}, {104, 8}, {104, 46}});
      // Both wings meet at (140, 26), and the knot painted afterwards covers the joint.
      bow.AddPolygon({{140, 26}, {176, 46}, {176, 8}});
      toon::Body(c, bow, col, Soft());
      toon::Body(c, Path().AddRoundRect(130, 16, 20, 20, 6), col.Darker(0.1f), Soft(4.f));
      break;
    }
    case Down::Tie: {
      Path tie;
      tie.AddPolygon({{128, 14}, {152, 14}, {146, 34}, {160, 150}, {140, 176}, {120, 150}, {134, 34}});
      toon::Body(c, tie, col, Soft());
      c.Stroke(Path().MoveTo(132, 70).LineTo(156, 60).MoveTo(128, 110).LineTo(158, 98), col.Darker(0.3f), 4.f);
      break;
    }
    case Down::BagStrap:
    case Down::Camera: {
      // The bag and the camera hang from the same diagonal strap. What is at its lower end is
      // chosen below and painted over the strap.
      c.Stroke(Path().MoveTo(60, 14).LineTo(220, 260), toon::OutlineOf(col), 22.f);
      c.Stroke(Path().MoveTo(60, 14).LineTo(220, 260), col, 14.f);
      if (d.down == Down::BagStrap) {
        toon::Body(c, Path().AddRoundRect(184, 240, 84, 70, 16), col, Soft());
        c.Fill(Path().AddRoundRect(184, 240, 84, 28, 14), col.Darker(0.15f));
      } else {
        toon::Body(c, Path().AddRoundRect(170, 200, 96, 66, 14), col, Soft());
        toon::Body(c, Path().AddCircle(218, 234, 22), Color::Hex(0x6FA8DC), toon::Style(5.f, 0.1f, 0.6f));
        c.FillRect(182, 190, 24, 14, col);
      }
      break;
    }
    case Down::Backpack:
      for (float x : {70.f, 210.f}) {
        // The comparison with 140 tells left from right, so the straps lean outwards: 70 runs to
        // 64, and 210 to 216.
        c.Stroke(Path().MoveTo(x, 10).LineTo(x + (x < 140 ? -6 : 6), 200), toon::OutlineOf(col), 26.f);
        c.Stroke(Path().MoveTo(x, 10).LineTo(x + (x < 140 ? -6 : 6), 200), col, 18.f);
      }
      break;
    case Down::Scarf: {
      Path wrap;
      wrap.MoveTo(64, 10).QuadTo(140, 60, 216, 10).LineTo(220, 40).QuadTo(140, 92, 60, 40).Close();
      toon::Body(c, wrap, col, Soft());
      Path tail;
      tail.AddRoundRect(150, 50, 40, 130, 14);
      toon::Body(c, tail, col, Soft());
      c.Save();
      // The bands are 60 wide and the tail only 40, so the clip trims them to its edges.
      c.Clip(tail);
      for (int i = 0; i < 4; ++i) c.FillRect(140, 70 + static_cast<float>(i) * 30, 60, 10, col.Darker(0.15f));
      c.Restore();
      break;
    }
    case Down::Heart: {
      c.Stroke(Path().MoveTo(96, 14).QuadTo(140, 90, 184, 14), Color::Hex(0xFFD23A), 4.f);
      Path heart;
      heart.MoveTo(140, 104).CubicTo(110, 86, 118, 60, 140, 74).CubicTo(162, 60, 170, 86, 140, 104).Close();
      toon::Body(c, heart, col, toon::Style(4.f, 0.1f, 0.5f));
      break;
    }
    case Down::Neckerchief: {
      Path k;
      k.AddPolygon({{90, 12}, {190, 12}, {140, 80}});
      toon::Body(c, k, col, Soft());
      c.FillCircle(140, 22, 10, col.Darker(0.15f));
      break;
    }
    case Down::Medal: {
      c.Stroke(Path().MoveTo(96, 12).LineTo(140, 110).LineTo(184, 12), Color::Hex(0x3D8FE0), 12.f);
      // The ribbon's two halves meet at y 110, and the medal reaches up to y 100, so it covers the
      // point where they join.
      toon::Body(c, Path().AddCircle(140, 124, 24), col, toon::Style(5.f, 0.14f, 0.5f));
      c.Fill(toon::Star(140, 124, 14, 6, 5), col.Darker(0.25f));
      break;
    }
    case Down::Chain:
      for (int i = 0; i < 9; ++i) {
        // Nine links run from 26 to 154 degrees in steps of 16, with the fifth at the lowest
        // point, 90 degrees.
        const float a = Deg(26 + static_cast<float>(i) * 16);
        c.Stroke(Path().AddEllipse(140 + std::cos(a) * 54, 10 + std::sin(a) * 56, 9, 6), col.Darker(0.2f), 4.f);
      }
      break;
    case Down::Handbag: {
      // The handle is painted before the bag, so its ends are tucked behind the top edge at y 180.
      c.Stroke(Path().MoveTo(30, 180).QuadTo(40, 120, 70, 180), toon::OutlineOf(col), 12.f);
      c.Stroke(Path().MoveTo(30, 180).QuadTo(40, 120, 70, 180), col, 7.f);
      Path bag;
      bag.MoveTo(14, 180).LineTo(86, 180).LineTo(96, 260).QuadTo(50, 270, 4, 260).Close();
      toon::Body(c, bag, col, toon::Style(6.f, 0.14f, 0.4f));
      c.FillCircle(50, 200, 7, Color::Hex(0xFFD23A));
      break;
    }
  }
}

// Name, box size and pivot of one part. The name becomes the last piece of the item's name.
struct PartDef {
  const char* name;
  // px and py are fractions of the box. For the upper arm, 0.12 of 180 puts the pivot about 22
  // units below the top, near the shoulder, while 0.5 means the middle.
  float w, h, px, py;
};

// The 25 parts in their fixed order.
constexpr PartDef kParts[] = {
    {"head", 260, 280, 0.5f, 0.5f},           {"body", 260, 330, 0.5f, 0.5f},
    {"upperArm", 70, 180, 0.5f, 0.12f},       {"lowerArm", 60, 170, 0.5f, 0.1f},
    {"neck", 70, 70, 0.5f, 0.5f},             {"fist1", 80, 80, 0.5f, 0.4f},
    {"fist2", 80, 80, 0.5f, 0.4f},            {"leg", 90, 320, 0.5f, 0.06f},
    {"eyeOutlineNormal", 64, 64, 0.5f, 0.5f}, {"eyeWhiteNormal", 64, 64, 0.5f, 0.5f},
    {"eyeOutlineMad", 64, 64, 0.5f, 0.5f},    {"eyeWhiteMad", 64, 64, 0.5f, 0.5f},
    {"eyeLidOpen", 70, 70, 0.5f, 0.5f},       {"eyeLidClosed", 70, 70, 0.5f, 0.5f},
    {"mouthSad", 100, 60, 0.5f, 0.5f},        {"mouthNormal", 100, 60, 0.5f, 0.5f},
    {"mouthMad", 100, 60, 0.5f, 0.5f},        {"mouthHappy", 100, 60, 0.5f, 0.5f},
    {"eyeBall", 30, 30, 0.5f, 0.5f},          {"eyeBag", 60, 24, 0.5f, 0.5f},
    {"eyeBrown", 70, 26, 0.5f, 0.5f},         {"nose", 40, 40, 0.5f, 0.5f},
    {"whiteCircle", 300, 70, 0.5f, 0.5f},     {"downAccessory", 280, 340, 0.5f, 0.5f},
    {"upAccessory", 300, 320, 0.5f, 0.5f},
};

// The case numbers are indexes into kParts, so the two lists must stay in the same order.
// Inserting a part in the middle means renumbering all the cases after it, or parts would be drawn
// into the wrong boxes.
void DrawPart(Canvas& c, const Person& d, int part) {
  switch (part) {
    case 0: Head(c, d); break;
    case 1: Body(c, d); break;
    case 2: UpperArm(c, d); break;
    case 3: LowerArm(c, d); break;
    case 4: toon::Body(c, Path().AddRoundRect(12, 0, 46, 70, 18), d.skin.Darker(0.08f), Soft()); break;
    case 5: Fist(c, d, false); break;
    case 6: Fist(c, d, true); break;
    case 7: Leg(c, d); break;
    case 8: EyeOutline(c, d, false); break;
    case 9: EyeWhite(c, false); break;
    case 10: EyeOutline(c, d, true); break;
    case 11: EyeWhite(c, true); break;
    case 12: EyeLid(c, d, false); break;
    case 13: EyeLid(c, d, true); break;
    case 14: MouthSad(c); break;
    case 15: MouthNormal(c); break;
    case 16: MouthMad(c); break;
    case 17: MouthHappy(c); break;
    case 18: EyeBall(c, d); break;
    case 19: EyeBag(c, d); break;
    case 20: Brow(c, d); break;
    case 21: Nose(c, d); break;
    case 22: WhiteCircle(c); break;
    case 23: DownAccessory(c, d); break;
    case 24: UpAccessory(c, d); break;
    // An index without a case draws nothing, so a part added only to kParts would appear as an
    // empty item.
    default: break;
  }
}

}  // namespace

// Appends the items customer by customer, each with its parts in kParts order. Body is part 1, so
// customer 2's body is 2 * 25 + 1 = 51 places after the first item added here, and is named
// "customer/2/body".
void AddCustomers(ItemList& out) {
  for (int i = 0; i < kCustomerCount; ++i) {
    for (int p = 0; p < static_cast<int>(std::size(kParts)); ++p) {
      const PartDef& part = kParts[p];
      // The callback stores this pointer and a copy of p, not references to the loop variables, so
      // it stays valid after the loops have finished.
      const Person* person = &kPeople[i];
      out.push_back({"customer/" + std::to_string(i) + "/" + part.name, part.w, part.h, part.px, part.py,
                     [person, p](Canvas& c) { DrawPart(c, *person, p); }});
    }
  }
}

}  // namespace fp::art::items
