// Every picture of the art catalogue, drawn through the renderer as UI images on contact
// sheets: each must show up. With FP_SCREENSHOT_DIR set, the sheets are written there to be
// looked at.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "RenderFixture.h"
#include "art/ArtCatalog.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp::sdl::test {
namespace {

// Six columns of 180 and eight rows of 240 fill the 1080 x 1920 frame exactly, 48 pictures a
// sheet.
constexpr int kColumns = 6, kRows = 8, kCellW = 180, kCellH = 240, kPicture = 150;
// Mid-grey, about 128 a channel once drawn: the value the pixel check below measures against, so
// the two must change together.
constexpr Color kBackdrop{0.5f, 0.5f, 0.5f, 1};

using ArtGalleryTest = RenderFixture;

TEST_F(ArtGalleryTest, EveryItemIsVisibleWhenDrawn) {
  const auto& names = art::ArtCatalog::Instance().Names();
  ASSERT_FALSE(names.empty());
  const char* dir = std::getenv("FP_SCREENSHOT_DIR");
  std::vector<std::string> invisible;
  const std::size_t perSheet = kColumns * kRows;
  for (std::size_t first = 0, sheet = 0; first < names.size(); first += perSheet, ++sheet) {
    // The last sheet takes what is left: 100 names give sheets of 48, 48 and 4.
    const std::size_t count = std::min(perSheet, names.size() - first);
    // The builder captures this pass's locals by reference, so the sheet must be loaded before the
    // pass ends.
    h.Register("Sheet" + std::to_string(sheet), [&](Scene& s) {
      Canvas& canvas = Canvas::Create(s, "Canvas");
      GameObject& back = s.CreateUIObject("Backdrop", &canvas.transform());
      back.rectTransform()->sizeDelta = {1080, 1920};
      back.AddComponent<Image>().color = kBackdrop;
      for (std::size_t i = 0; i < count; ++i) {
        // Canvas positions run from the centre with y up: item 7 (column 1, row 1) lies at (-270,
        // 635).
        const float cx = static_cast<float>(static_cast<int>(i) % kColumns * kCellW + kCellW / 2) - 540;
        const float cy = 960 - static_cast<float>(static_cast<int>(i) / kColumns * kCellH + kPicture / 2 + 10);
        GameObject& pic = s.CreateUIObject(names[first + i], &canvas.transform());
        pic.rectTransform()->sizeDelta = {kPicture, kPicture};
        pic.rectTransform()->set_anchoredPosition({cx, cy});
        Image& img = pic.AddComponent<Image>();
        img.sprite = Sprite::Named(names[first + i]);
        img.preserveAspect = true;
        GameObject& label = s.CreateUIObject("Label", &pic.transform());
        label.rectTransform()->sizeDelta = {kCellW - 6, 60};
        // The label starts 4 below the picture's edge, so its text can't count as picture pixels.
        label.rectTransform()->set_anchoredPosition({0, -kPicture / 2 - 34});
        Text& t = label.AddComponent<Text>();
        t.text = names[first + i];
        t.fontSize = 20;
      }
    });
    ASSERT_TRUE(h.Load("Sheet" + std::to_string(sheet)));
    Draw();
    for (std::size_t i = 0; i < count; ++i) {
      // The same cell in frame pixels, rows top down: item 7 starts at (195, 250).
      const int x0 = static_cast<int>(i) % kColumns * kCellW + (kCellW - kPicture) / 2;
      const int y0 = static_cast<int>(i) / kColumns * kCellH + 10;
      int changed = 0;
      for (int y = y0; y < y0 + kPicture; ++y) {
        for (int x = x0; x < x0 + kPicture; ++x) {
          const Rgb c = At(x, y);
          // Adds one when the three channel differences total over 24: grey 136 gives 24 and
          // doesn't count, 137 gives 27 and does.
          changed += std::abs(c.r - 128) + std::abs(c.g - 128) + std::abs(c.b - 128) > 24;
        }
      }
      if (changed < 20) invisible.push_back(names[first + i]);
    }
    if (dir) backend->SaveScreenshot((std::filesystem::path(dir) / ("art_sheet_" + std::to_string(sheet) + ".png")).string());
  }
  // The message is evaluated only on failure, so front() never runs on an empty list.
  EXPECT_TRUE(invisible.empty()) << invisible.size() << " invisible, first: " << invisible.front();
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace fp::sdl::test
