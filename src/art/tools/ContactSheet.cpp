// fp_art_sheet: rasterizes the whole catalogue at reference scale (printing how long that
// takes), then writes contact sheets, one PNG per group of items, to look the art over.
//
//   fp_art_sheet [--out DIR] [--only GROUP] [--item NAME --scale S]
#include <stb/stb_easy_font.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "art/ArtCatalog.h"
#include "art/CustomerPreview.h"
#include "art/tools/PngWriter.h"
#include "art/vector/Canvas.h"

namespace {

using fp::art::ArtCatalog;
using fp::art::Bitmap;
using fp::art::Rgba8;

// One contact sheet: the name serves both as the value of --only and as part of the file name, and
// an item belongs to the group if its name starts with one of the prefixes. The cell size leaves
// out the label strip that WriteSheet adds below each cell.
struct Group {
  std::string name;
  std::vector<std::string> prefixes;
  int cellW, cellH, columns;
};

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// The right and bottom edges are exclusive. The area is clipped to the bitmap, so text that hangs
// over an edge is cut off, and an inverted rectangle draws nothing.
void FillRect(Bitmap& b, int x0, int y0, int x1, int y1, Rgba8 c) {
  for (int y = std::max(0, y0); y < std::min(b.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(b.Width(), x1); ++x) b.Set(x, y, c);
}

void Text(Bitmap& b, int x, int y, const std::string& text) {
  // Static because of its size; it holds 3125 quads of 64 bytes. The calls share it, so Text must
  // not run on two threads at once.
  static char buffer[200000];
  const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
  // Each quad is four vertices of (x, y, z, rgba); the font's quads are axis-aligned.
  for (int q = 0; q < quads; ++q) {
    float v[16];
    // A vertex takes four 4-byte slots, the last being its colour, so v[0] and v[1] are the first
    // corner and v[8] and v[9] the third, diagonally opposite.
    std::memcpy(v, buffer + q * 64, 64);
    const int qx0 = static_cast<int>(v[0]), qy0 = static_cast<int>(v[1]);
    const int qx1 = static_cast<int>(v[8]), qy1 = static_cast<int>(v[9]);
    FillRect(b, x + qx0, y + qy0, x + qx1, y + qy1, {40, 30, 50, 255});
  }
}

// Source-over with straight alpha onto a background taken as opaque: the target's own alpha is
// ignored and the result is written as 255. A red of 200 at alpha 128 over 100 becomes (200 * 128
// + 100 * 127) / 255 = 150.
void Blit(Bitmap& dst, const Bitmap& src, int ox, int oy) {
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) {
      const Rgba8 s = src.At(x, y);
      if (s.a == 0) continue;
      const Rgba8 d = dst.At(ox + x, oy + y);
      const int a = s.a, ia = 255 - a;
      dst.Set(ox + x, oy + y,
              {static_cast<std::uint8_t>((s.r * a + d.r * ia) / 255), static_cast<std::uint8_t>((s.g * a + d.g * ia) / 255),
               static_cast<std::uint8_t>((s.b * a + d.b * ia) / 255), 255});
    }
  }
}

// Source-over of `src` tinted by `tint` and multiplied by `mask`'s alpha (same size as src).
void BlitTinted(Bitmap& dst, const Bitmap& src, int ox, int oy, fp::art::Color tint, const Bitmap* mask, int mx, int my) {
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) {
      const Rgba8 s = src.At(x, y);
      int a = static_cast<int>(static_cast<float>(s.a) * tint.a);
      // The mask has its own place on the sheet, at (mx, my). Going through sheet coordinates lets
      // a layer drawn lower down meet the mask rows it really covers.
      if (mask) a = a * mask->At(x + ox - mx, y + oy - my).a / 255;
      if (a == 0) continue;
      const Rgba8 d = dst.At(ox + x, oy + y);
      // The tint multiplies the source colour first and the blend follows, so a white source pixel
      // takes on exactly the tint.
      auto ch = [&](std::uint8_t sc, float t, std::uint8_t dc) {
        return static_cast<std::uint8_t>((static_cast<int>(static_cast<float>(sc) * t) * a + dc * (255 - a)) / 255);
      };
      dst.Set(ox + x, oy + y, {ch(s.r, tint.r, d.r), ch(s.g, tint.g, d.g), ch(s.b, tint.b, d.b), 255});
    }
  }
}

// How the glass layers stack in the game: back wall, juice layers clipped by the mask, the
// juice surface, the front glass, then the decoration and the cream.
void WriteGlassSheet(const std::string& path) {
  const auto& cat = ArtCatalog::Instance();
  const float scale = 0.5f;
  const int cellW = 200, cellH = 300;
  Bitmap sheet(8 * cellW, cellH);
  FillRect(sheet, 0, 0, sheet.Width(), sheet.Height(), {236, 226, 214, 255});
  const fp::art::Color juices[][3] = {
      {fp::art::Color::Hex(0xFF8A1C), fp::art::Color::Hex(0xF2456E), fp::art::Color::Hex(0xFFEFA6)},
      {fp::art::Color::Hex(0x7E3FA6), fp::art::Color::Hex(0xC9E25A), fp::art::Color::Hex(0xFF7A85)}};
  // The choices cycle at different lengths (two palettes, one to three layers, four creams), so
  // the eight glasses show varied combinations.
  for (int i = 0; i < 8; ++i) {
    const std::string g = "glass/" + std::to_string(i);
    const Bitmap back = cat.Rasterize(g + "/back", scale), mask = cat.Rasterize(g + "/mask", scale);
    const Bitmap front = cat.Rasterize(g + "/front", scale), body = cat.Rasterize("juice/body", scale);
    const Bitmap top = cat.Rasterize("juice/top", scale);
    const int ox = i * cellW + (cellW - back.Width()) / 2, oy = 40;
    Blit(sheet, back, ox, oy);
    // Find the inside's vertical extent from the mask.
    int y0 = mask.Height(), y1 = 0;
    // Only alpha above 128 counts as inside, so a faint antialiased rim does not stretch the
    // extent.
    for (int y = 0; y < mask.Height(); ++y)
      for (int x = 0; x < mask.Width(); ++x)
        if (mask.At(x, y).a > 128) { y0 = std::min(y0, y); y1 = std::max(y1, y); }
    const int layers = 1 + i % 3;
    // The top sixth of the inside stays empty. With y0 = 12, y1 = 132 and three layers, the fill
    // starts at 32 and each layer is 33 rows high.
    const int fillTop = y0 + (y1 - y0) / 6;
    const int layerH = (y1 - fillTop) / layers;
    // Each layer's body reaches down to the bottom; the upper layers go first.
    for (int l = layers - 1; l >= 0; --l) {
      // Layer 0 is the lowest. In the example above the layers start at rows 33, 66 and 99, drawn
      // in that order; the other way round, the top layer would cover those beneath it.
      const int ly = y1 - (l + 1) * layerH;
      BlitTinted(sheet, body, ox, oy + ly, juices[i % 2][l], &mask, ox, oy);
    }
    // The surface is centred on the fill line and takes a lighter shade of the uppermost layer. It
    // comes after the bodies, which would otherwise hide its lower half, and before the front
    // glass.
    BlitTinted(sheet, top, ox, oy + fillTop - top.Height() / 2, juices[i % 2][layers - 1].Lighter(0.25f), &mask, ox, oy);
    Blit(sheet, front, ox, oy);
    const Bitmap deco = cat.Rasterize("deco/" + std::to_string(i), scale);
    // Flush with the right edge of the glass and centred vertically on the top row of the mask.
    Blit(sheet, deco, ox + front.Width() - deco.Width(), oy + y0 - deco.Height() / 2);
    const Bitmap cream = cat.Rasterize("cream/" + std::to_string(i % 4), scale);
    // Centred on the glass, with its lowest 12 pixels reaching below the top of the inside.
    Blit(sheet, cream, ox + (front.Width() - cream.Width()) / 2, oy + y0 - cream.Height() + 12);
  }
  if (fp::art::PngWriter::Write(path, sheet)) std::printf("wrote %s\n", path.c_str());
}

// A backdrop on which transparent parts of an item stay visible. Unlike FillRect it does not clip,
// so the rectangle should lie within the bitmap.
void Checker(Bitmap& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Squares of 12 pixels, counted from the sheet's origin rather than the cell's, so the
      // pattern runs on evenly from cell to cell.
      const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
      b.Set(x, y, dark ? Rgba8{206, 210, 220, 255} : Rgba8{232, 234, 240, 255});
    }
}

void WriteSheet(const std::string& path, const std::vector<std::string>& names, const Group& g) {
  // A group without items gets no file, and no sheet of zero rows is created.
  if (names.empty()) return;
  const auto& cat = ArtCatalog::Instance();
  const int labelH = 14;
  // Rounds up: 23 names in 10 columns need (23 + 9) / 10 = 3 rows.
  const int rows = (static_cast<int>(names.size()) + g.columns - 1) / g.columns;
  Bitmap sheet(g.columns * g.cellW, rows * (g.cellH + labelH));
  FillRect(sheet, 0, 0, sheet.Width(), sheet.Height(), {250, 250, 252, 255});
  for (size_t i = 0; i < names.size(); ++i) {
    const int col = static_cast<int>(i) % g.columns, row = static_cast<int>(i) / g.columns;
    const int x0 = col * g.cellW, y0 = row * (g.cellH + labelH);
    Checker(sheet, x0 + 2, y0 + 2, x0 + g.cellW - 2, y0 + g.cellH - 2);
    // The pointer is used at once, so the names must exist in the catalogue; main takes them from
    // its own list.
    const fp::art::ArtItem* item = cat.Find(names[i]);
    // Leaves 4 pixels free on each side and never enlarges. A 400 x 200 item in a 170 x 170 cell
    // gets min(162 / 400, 162 / 200, 1) = 0.405.
    const float scale = std::min({static_cast<float>(g.cellW - 8) / item->width,
                                  static_cast<float>(g.cellH - 8) / item->height, 1.f});
    const Bitmap bmp = cat.Rasterize(names[i], scale);
    Blit(sheet, bmp, x0 + (g.cellW - bmp.Width()) / 2, y0 + (g.cellH - bmp.Height()) / 2);
    Text(sheet, x0 + 4, y0 + g.cellH + 2, names[i]);
  }
  if (fp::art::PngWriter::Write(path, sheet)) std::printf("wrote %s (%zu items)\n", path.c_str(), names.size());
}

void WriteCustomerSheet(const std::string& path) {
  const int cellW = 300, cellH = 640, columns = 8;
  const int count = fp::art::kCustomerCount;
  const fp::art::CustomerMood moods[] = {fp::art::CustomerMood::Normal, fp::art::CustomerMood::Happy,
                                         fp::art::CustomerMood::Mad, fp::art::CustomerMood::Sad};
  // One cell per customer in the normal mood, then four more that show the moods.
  const int cells = count + 4;
  const int rows = (cells + columns - 1) / columns;
  // The smaller ratio, so the whole figure fits the cell in both directions.
  const float scale = std::min(static_cast<float>(cellW) / fp::art::kCustomerFigureWidth,
                               static_cast<float>(cellH) / fp::art::kCustomerFigureHeight);
  fp::art::Canvas canvas(columns * cellW, rows * cellH, 1.f);
  canvas.FillRect(0, 0, static_cast<float>(columns * cellW), static_cast<float>(rows * cellH),
                  fp::art::Color::Hex(0xF3EEE6));
  for (int i = 0; i < cells; ++i) {
    // The extra cells show customers 0, 4, 8 and 12, one for each entry of moods.
    const int who = i < count ? i : (i - count) * 4;
    const fp::art::CustomerMood mood = i < count ? fp::art::CustomerMood::Normal : moods[i - count];
    // Save and Restore keep one cell's transform from adding to the next.
    canvas.Save();
    canvas.Translate(static_cast<float>((i % columns) * cellW), static_cast<float>((i / columns) * cellH));
    // Scaling follows the translation, so the cell offsets stay in sheet pixels while the figure
    // shrinks.
    canvas.Scale(scale);
    fp::art::DrawCustomerPreview(canvas, who, mood);
    canvas.Restore();
  }
  Bitmap sheet = canvas.ToBitmap();
  if (fp::art::PngWriter::Write(path, sheet)) std::printf("wrote %s\n", path.c_str());
}

}  // namespace

// Runs one of three modes: a single customer if --person is given, else a single item if --item is
// given, else the timed pass over the catalogue followed by the sheets. The first two return
// early.
int main(int argc, char** argv) {
  std::string out = "art_sheets";
  std::string only, item;
  float itemScale = 1.f;
  int person = -1;
  // An option needs a value after it; one at the very end, like an unknown argument, is skipped
  // without a message.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    else if (std::strcmp(argv[i], "--item") == 0 && i + 1 < argc) item = argv[++i];
    else if (std::strcmp(argv[i], "--person") == 0 && i + 1 < argc) person = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) itemScale = std::strtof(argv[++i], nullptr);
  }
  // This overload throws on failure, so nothing is rendered if the folder cannot be created.
  std::filesystem::create_directories(out);
  const auto& cat = ArtCatalog::Instance();
  if (person >= 0) {
    // One customer in all four moods, heads large.
    fp::art::Canvas canvas(4 * 420, 520, 1.f);
    canvas.FillRect(0, 0, 4 * 420, 520, fp::art::Color::Hex(0xF3EEE6));
    const fp::art::CustomerMood moods[] = {fp::art::CustomerMood::Normal, fp::art::CustomerMood::Happy,
                                           fp::art::CustomerMood::Sad, fp::art::CustomerMood::Mad};
    for (int m = 0; m < 4; ++m) {
      canvas.Save();
      // Each mood has a strip 420 pixels wide; the shift to the left and up, with the enlargement
      // below, brings the head further into view.
      canvas.Translate(static_cast<float>(m) * 420.f - 20.f, -40.f);
      canvas.Scale(1.1f);
      fp::art::DrawCustomerPreview(canvas, person, moods[m]);
      canvas.Restore();
    }
    const std::string file = out + "/person_" + std::to_string(person) + ".png";
    if (fp::art::PngWriter::Write(file, canvas.ToBitmap())) std::printf("wrote %s\n", file.c_str());
    return 0;
  }
  if (!item.empty()) {
    // One item on its own, e.g. to look at it closely.
    std::string file = item;
    // Catalogue names contain slashes, which would otherwise be taken for subfolders that do not
    // exist.
    std::replace(file.begin(), file.end(), '/', '_');
    const Bitmap b = cat.Rasterize(item, itemScale);
    if (fp::art::PngWriter::Write(out + "/" + file + ".png", b)) std::printf("wrote %s/%s.png\n", out.c_str(), file.c_str());
    // An empty bitmap gives exit code 1, so a script can tell that nothing was drawn.
    return b.Empty() ? 1 : 0;
  }

  // Whole catalogue at reference scale (the 1080 x 1920 canvas), timed.
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<double, std::string>> times;
  // The total also covers the bookkeeping in the loop, so it is slightly more than the sum of the
  // item times.
  const auto t0 = Clock::now();
  long long pixels = 0;
  for (const auto& name : cat.Names()) {
    const auto s = Clock::now();
    const Bitmap b = cat.Rasterize(name, 1.f);
    // Widened before multiplying, so neither the product nor the running sum is limited to the
    // range of int.
    pixels += static_cast<long long>(b.Width()) * b.Height();
    times.emplace_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count(), name);
  }
  const double total = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  std::printf("rasterized %zu items at scale 1 (%.1f Mpixel) in %.1f ms\n", cat.Names().size(),
              static_cast<double>(pixels) / 1e6, total);
  // An ascending sort through reverse iterators leaves the slowest first; pairs compare by time,
  // then by name.
  std::sort(times.rbegin(), times.rend());
  for (size_t i = 0; i < std::min<size_t>(5, times.size()); ++i)
    std::printf("  slowest: %-28s %7.2f ms\n", times[i].second.c_str(), times[i].first);

  const std::vector<Group> groups = {
      {"fruit", {"fruit/"}, 170, 170, 10},
      {"glass", {"glass/", "juice/"}, 180, 220, 8},
      {"deco", {"deco/", "cream/"}, 170, 170, 10},
      {"machine", {"machine/"}, 240, 300, 7},
      {"hand", {"hand/"}, 170, 220, 8},
      {"customer", {"customer/"}, 90, 90, 25},
      {"background", {"background/"}, 270, 480, 6},
      {"ui", {"ui/"}, 200, 200, 8},
  };
  for (const Group& g : groups) {
    // The names people and drinks match no group, so with them the loop writes nothing and only
    // the special sheets below are made.
    if (!only.empty() && only != g.name) continue;
    std::vector<std::string> names;
    // Keeps the catalogue's order. The prefixes within a group do not overlap, so a name is added
    // at most once; a new prefix should keep to that.
    for (const auto& n : cat.Names())
      for (const auto& p : g.prefixes)
        if (StartsWith(n, p)) names.push_back(n);
    WriteSheet(out + "/sheet_" + g.name + ".png", names, g);
  }
  if (only.empty() || only == "people") WriteCustomerSheet(out + "/sheet_people.png");
  if (only.empty() || only == "drinks") WriteGlassSheet(out + "/sheet_drinks.png");
  return 0;
}
