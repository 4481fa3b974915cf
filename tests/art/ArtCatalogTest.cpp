/*
 * Checks the catalog of drawn pictures by rasterizing its items and inspecting the pixels, then
 * the fruit palette and the customer figure that build on the same names. The catalog tests share
 * one instance and mostly loop over its whole name list, so a newly added item is covered without
 * a change here. RequiredNames goes the other way: it spells out the names that must exist, so a
 * renamed or dropped item fails. The drawing routes (one piece, bands, caller's buffer) are held
 * to byte-for-byte equality with each other.
 */
#include "art/ArtCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "art/CustomerPreview.h"
#include "art/FruitPalette.h"
#include "platform/engine/Log.h"

namespace fp::art {
namespace {

const ArtCatalog& Cat() { return ArtCatalog::Instance(); }

// Counts the pixels whose alpha reaches the threshold. Pixels are four bytes with alpha last,
// hence the start at 3 and the step of 4. The default of 250 leaves a little room below full
// opacity.
int Opaque(const Bitmap& b, int threshold = 250) {
  int n = 0;
  for (size_t i = 3; i < b.Data().size(); i += 4) n += b.Data()[i] >= threshold;
  return n;
}

// Every name the scenes ask for.
std::vector<std::string> RequiredNames() {
  std::vector<std::string> names;
  auto add = [&](const std::string& n) { names.push_back(n); };
  // The empty suffix stands for the plain fruit picture, so each fruit adds five names, such as
  // fruit/apple and fruit/apple/button.
  for (const auto& f : FruitPalette::All()) {
    const std::string id(f.id);
    for (const char* v : {"", "/button", "/limit", "/wheel", "/reward"}) add("fruit/" + id + v);
  }
  for (int i = 0; i < 8; ++i)
    for (const char* v : {"/front", "/back", "/mask", "/icon"}) add("glass/" + std::to_string(i) + v);
  for (const char* n : {"juice/body", "juice/top", "juice/stream", "cream/machine", "machine/blade", "machine/3/hand",
                        "machine/5/hand"})
    add(n);
  for (int i = 0; i < 8; ++i) {
    add("deco/" + std::to_string(i));
    add("deco/" + std::to_string(i) + "/icon");
    add("hand/" + std::to_string(i));
    add("hand/" + std::to_string(i) + "/icon");
  }
  for (int i = 0; i < 4; ++i) {
    add("cream/" + std::to_string(i));
    add("cream/" + std::to_string(i) + "/icon");
  }
  for (int i = 0; i < 6; ++i) {
    add("machine/" + std::to_string(i));
    add("machine/" + std::to_string(i) + "/belt");
  }
  const char* parts[] = {"head", "body", "upperArm", "lowerArm", "neck", "fist1", "fist2", "leg", "eyeOutlineNormal",
                         "eyeWhiteNormal", "eyeOutlineMad", "eyeWhiteMad", "eyeLidOpen", "eyeLidClosed", "mouthSad",
                         "mouthNormal", "mouthMad", "mouthHappy", "eyeBall", "eyeBag", "eyeBrown", "nose",
                         "whiteCircle", "downAccessory", "upAccessory"};
  // Each of the 15 customers needs the full set of 25 parts, 375 names in all; one part missing
  // for one customer is enough to fail.
  for (int i = 0; i < 15; ++i)
    for (const char* p : parts) add("customer/" + std::to_string(i) + "/" + p);
  for (int i = 0; i < 12; ++i) add("background/" + std::to_string(i));
  for (const char* n : {"ui/button/green", "ui/button/orange", "ui/button/blue", "ui/button/red", "ui/button/round",
                        "ui/panel", "ui/panel/small", "ui/bar/back", "ui/bar/fill", "ui/coin", "ui/coinbar",
                        "ui/star/on", "ui/star/off", "ui/lock", "ui/video", "ui/wheel", "ui/wheel/pointer",
                        "ui/wheel/segment", "ui/bubble", "ui/logo", "ui/white", "ui/circle", "ui/particle",
                        "ui/confetti", "ui/splash"})
    add(n);
  for (const char* n : {"settings", "inventory", "customize", "background", "spin", "sound_on", "sound_off",
                        "vibration_on", "vibration_off", "close", "home", "restart", "next", "rate", "privacy", "terms",
                        "more", "nointernet", "hand_pointer"})
    add(std::string("ui/icon/") + n);
  return names;
}

TEST(ArtCatalog, HasEveryNameTheGameUsesOnce) {
  const auto& names = Cat().Names();
  const std::set<std::string> unique(names.begin(), names.end());
  // The set drops repeats, so the sizes agree only when no name is listed twice.
  EXPECT_EQ(unique.size(), names.size()) << "duplicate names";
  for (const std::string& n : RequiredNames()) EXPECT_NE(Cat().Find(n), nullptr) << n;
}

TEST(ArtCatalog, EveryItemRasterizesToItsSizeWithPaint) {
  const float scale = 0.5f;
  for (const std::string& name : Cat().Names()) {
    const ArtItem* item = Cat().Find(name);
    ASSERT_NE(item, nullptr);
    // The pivot is a fraction of the item's size, not a position in pixels, so it must stay within
    // 0 to 1 on both axes.
    EXPECT_GE(item->pivotX, 0.f) << name;
    EXPECT_LE(item->pivotX, 1.f) << name;
    EXPECT_GE(item->pivotY, 0.f) << name;
    EXPECT_LE(item->pivotY, 1.f) << name;
    const Bitmap b = Cat().Rasterize(name, scale);
    // The bitmap size is the item size times the scale, rounded to the nearest pixel. Callers that
    // work out a size themselves must round the same way.
    EXPECT_EQ(b.Width(), static_cast<int>(std::lround(item->width * scale))) << name;
    EXPECT_EQ(b.Height(), static_cast<int>(std::lround(item->height * scale))) << name;
    // Glass back walls and the particle dot are faint on purpose; the rest must have solid paint.
    const bool faint = name.find("/back") != std::string::npos || name == "ui/particle";
    EXPECT_GT(Opaque(b, faint ? 20 : 200), 0) << name << " has no visible pixels";
  }
}

TEST(ArtCatalog, EveryItemDrawnInBandsOfRowsIsTheSameAsInOnePiece) {
  // Bands that cut clipped, stroked, gradient-filled and masked shapes at odd rows; a scale
  // between whole pixels.
  for (const float scale : {1.f, 0.37f}) {
    for (const std::string& name : Cat().Names()) {
      // One band is the reference picture that the banded ones are compared with.
      const Bitmap whole = Cat().Rasterize(name, scale, 1);
      // Seven bands seldom divide a height evenly, so the cuts fall at uneven rows.
      for (const int bands : {2, 7}) {
        const Bitmap banded = Cat().Rasterize(name, scale, bands);
        ASSERT_EQ(banded.Width(), whole.Width()) << name;
        ASSERT_EQ(banded.Height(), whole.Height()) << name;
        // Exact equality, with no tolerance: a seam that is off by a single alpha step would fail.
        EXPECT_TRUE(banded.Data() == whole.Data()) << name << " at " << scale << " in " << bands << " bands";
      }
    }
  }
  // What the game asks for: big pictures in bands, small ones in one piece.
  EXPECT_EQ(ArtCatalog::BandsFor(100, 100), 1);
  EXPECT_GT(ArtCatalog::BandsFor(1080, 1920), 1);
  // This picture has 400,000 pixels but only 20 rows, and bands are made of rows, so it stays in
  // one piece.
  EXPECT_EQ(ArtCatalog::BandsFor(20000, 20), 1);
}

TEST(ArtCatalog, EveryItemDrawnIntoTheCallersPixelsIsTheSameAsItsBitmap) {
  // Scale 1 puts the big pictures (backgrounds, machines) in bands, 0.37 most in one piece; the
  // buffer starts dirty, as a texture's fresh pixels may.
  for (const float scale : {1.f, 0.37f}) {
    for (const std::string& name : Cat().Names()) {
      const Bitmap bmp = Cat().Rasterize(name, scale);
      int w = 0, h = 0;
      // RasterSize tells the caller how large a buffer to provide; RasterizeInto then has to be
      // given exactly this width and height.
      ASSERT_TRUE(Cat().RasterSize(name, scale, &w, &h)) << name;
      ASSERT_EQ(w, bmp.Width()) << name;
      ASSERT_EQ(h, bmp.Height()) << name;
      // Four bytes per pixel. A pixel that the drawing skips, even a fully transparent one, keeps
      // 0xA5 and breaks the comparison below.
      std::vector<std::uint8_t> into(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0xA5);
      ASSERT_TRUE(Cat().RasterizeInto(name, scale, into.data(), w, h)) << name;
      EXPECT_TRUE(into == bmp.Data()) << name << " at " << scale;
    }
  }
  // Room for 8 x 8 pixels. The calls below must be refused before they write, which the last check
  // proves by finding each byte still 0xA5.
  std::vector<std::uint8_t> some(64 * 4, 0xA5);
  int w = 0, h = 0;
  EXPECT_FALSE(Cat().RasterSize("no/such/picture", 1.f, &w, &h));
  EXPECT_FALSE(Cat().RasterizeInto("no/such/picture", 1.f, some.data(), 8, 8));
  ASSERT_TRUE(Cat().RasterSize("fruit/apple", 1.f, &w, &h));
  // One pixel too wide is already refused: the picture is not stretched or cropped to the size
  // given.
  EXPECT_FALSE(Cat().RasterizeInto("fruit/apple", 1.f, some.data(), w + 1, h)) << "another size";
  EXPECT_TRUE(std::all_of(some.begin(), some.end(), [](std::uint8_t b) { return b == 0xA5; })) << "nothing written";
}

TEST(ArtCatalog, ScaleTwoDoublesTheBitmap) {
  for (const char* name : {"fruit/apple", "ui/white", "background/3", "customer/4/eyeBall", "glass/5/mask"}) {
    const Bitmap one = Cat().Rasterize(name, 1.f);
    const Bitmap two = Cat().Rasterize(name, 2.f);
    EXPECT_EQ(two.Width(), 2 * one.Width()) << name;
    EXPECT_EQ(two.Height(), 2 * one.Height()) << name;
    // Four times the pixels, so about four times the opaque area.
    EXPECT_NEAR(static_cast<double>(Opaque(two)) / std::max(1, Opaque(one)), 4.0, 0.25) << name;
  }
}

TEST(ArtCatalog, AnItemFillsItsBitmapToTheEdgesAtAnyScale) {
  // Scales whose item size falls between whole pixels (16 x 0.37 = 5.92, the white square in a
  // 400-pixel-wide window).
  for (float scale : {0.37f, 0.3f, 0.55f, 1.03f, 2.71f}) {
    const Bitmap b = Cat().Rasterize("ui/white", scale);
    ASSERT_GT(b.Width(), 0);
    // At 0.37 the square is 5.92 pixels wide in a bitmap of 6. Drawn without fitting it to the
    // bitmap, its last column would be 0.92 covered, an alpha of about 235, and fail the 254 asked
    // for here.
    EXPECT_EQ(Opaque(b, 254), b.Width() * b.Height()) << "scale " << scale;
  }
}

TEST(ArtCatalog, GlassMasksAreOpaqueWhiteInsideAndClearOutside) {
  for (int i = 0; i < 8; ++i) {
    const std::string name = "glass/" + std::to_string(i) + "/mask";
    const Bitmap b = Cat().Rasterize(name, 1.f);
    ASSERT_FALSE(b.Empty()) << name;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) {
        const Rgba8 p = b.At(x, y);
        if (p.a > 0) {
          // Soft edge pixels must be pure white too: colour is stored apart from alpha, so an edge
          // may fade but not darken.
          EXPECT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << name << " is not white at " << x << "," << y;
        }
        // Only fully opaque pixels go into the average position, which serves as the centre of the
        // mask's inside.
        if (p.a == 255) {
          sx += x;
          sy += y;
          ++n;
        }
      }
    // Has to stay an ASSERT before the next line, which divides by n.
    ASSERT_GT(n, 1000) << name;
    EXPECT_EQ(b.At(static_cast<int>(sx / n), static_cast<int>(sy / n)).a, 255) << name << " centre";
    for (const auto& [x, y] : {std::pair{0, 0}, {b.Width() - 1, 0}, {0, b.Height() - 1}, {b.Width() - 1, b.Height() - 1}})
      EXPECT_EQ(b.At(x, y).a, 0) << name << " corner";
  }
}

TEST(ArtCatalog, EdgesAreAntiAliased) {
  for (const char* name : {"fruit/orange", "ui/circle", "glass/2/mask", "juice/top"}) {
    const Bitmap b = Cat().Rasterize(name, 1.f);
    int partial = 0;
    // Counts alphas from 21 to 234, neither clear nor solid. A hard-edged shape would have none of
    // them.
    for (size_t i = 3; i < b.Data().size(); i += 4) partial += b.Data()[i] > 20 && b.Data()[i] < 235;
    EXPECT_GT(partial, 20) << name;
  }
}

TEST(ArtCatalog, UnknownNamesLogAnErrorAndGiveAnEmptyBitmap) {
  LogCapture log;
  EXPECT_EQ(Cat().Find("fruit/durian"), nullptr);
  EXPECT_TRUE(Cat().Rasterize("fruit/durian", 1.f).Empty());
  // Find and Rasterize were both asked for this name, yet the two calls together may log just one
  // error.
  EXPECT_EQ(log.Count(LogLevel::Error, "fruit/durian"), 1);
  // A scale of zero on a known item ends the same way as an unknown name: an empty bitmap and one
  // error that names the item.
  EXPECT_TRUE(Cat().Rasterize("fruit/apple", 0.f).Empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "fruit/apple"), 1);
}

TEST(FruitPalette, TwelveFruitsInGameOrderWithDistinctJuices) {
  // The order matters as much as the names, since a fruit's position in this list is the index
  // that IndexOf returns.
  const char* ids[] = {"apple", "orange", "banana", "strawberry", "watermelon", "grape",
                       "kiwi",  "pineapple", "mango", "lemon", "cherry", "dragonfruit"};
  ASSERT_EQ(FruitPalette::Count(), 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(FruitPalette::All()[static_cast<size_t>(i)].id, ids[i]);
    EXPECT_EQ(FruitPalette::IndexOf(ids[i]), i);
    EXPECT_FALSE(FruitPalette::All()[static_cast<size_t>(i)].displayName.empty());
  }
  EXPECT_EQ(FruitPalette::Find("durian"), nullptr);
  // Layers must read apart: no two juice colours nearly equal.
  const auto& all = FruitPalette::All();
  // Compares each pair once, 66 pairs for twelve fruits.
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = a + 1; b < all.size(); ++b) {
      const Color& p = all[a].juice;
      const Color& q = all[b].juice;
      // Sum of the differences in red, green and blue. Two juices that are 0.05 apart in each
      // channel give 0.15 and pass; 0.03 in each gives 0.09 and fails.
      const float d = std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
      EXPECT_GT(d, 0.12f) << all[a].id << " vs " << all[b].id;
    }
}

TEST(CustomerPreview, RigNamesRealPartsForEveryMood) {
  for (CustomerMood mood : {CustomerMood::Normal, CustomerMood::Happy, CustomerMood::Sad, CustomerMood::Mad}) {
    const auto rig = CustomerRig(mood);
    EXPECT_GT(rig.size(), 20u);
    // The rig gives part names without the customer prefix, so they are looked up under customer
    // 0; RequiredNames covers the same parts for the other customers.
    for (const auto& p : rig) EXPECT_NE(Cat().Find("customer/0/" + std::string(p.part)), nullptr) << p.part;
  }
  // The canvas is a quarter of the figure's size and its scale is 0.25, so the whole figure fits
  // when drawn in its own units.
  Canvas c(static_cast<int>(kCustomerFigureWidth / 4), static_cast<int>(kCustomerFigureHeight / 4), 0.25f);
  // Customer 14 is the last of the 15, the upper end of the index range.
  DrawCustomerPreview(c, 14, CustomerMood::Happy);
  EXPECT_GT(Opaque(c.ToBitmap()), 2000);
}

}  // namespace
}  // namespace fp::art
