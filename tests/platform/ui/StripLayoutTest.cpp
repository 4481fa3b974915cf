#include "platform/ui/StripLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// A full-width strip across the screen centre with `count` buttons 200 wide, 30 apart, the
// first `shown` of them active, and an arrow object at each end.
class StripLayoutTest : public ::testing::Test {
 protected:
  void Build(int count, int shown) {
    h.Register("Strip", [=, this](Scene& s) {
      Canvas& canvas = Canvas::Create(s, "Canvas");
      GameObject& go = s.CreateUIObject("Strip", &canvas.transform());
      go.rectTransform()->sizeDelta = {1080, 240};
      go.AddComponent<Image>();
      strip = &go.AddComponent<StripLayout>();
      strip->spacing = 30;
      strip->padding = 40;
      for (int i = 0; i < count; ++i) {
        GameObject& item = s.CreateUIObject("Item" + std::to_string(i), &go.transform());
        item.rectTransform()->sizeDelta = {200, 200};
        item.AddComponent<Image>();
        item.AddComponent<Button>().onClick.AddListener([this, i] { clicks.push_back(i); });
        item.SetActive(i < shown);
        items.push_back(item.rectTransform());
      }
      for (const char* side : {"Left", "Right"}) {
        GameObject& cue = s.CreateUIObject(std::string("More") + side, &go.transform());
        cue.rectTransform()->sizeDelta = {64, 120};
        (side[0] == 'L' ? strip->moreLeft : strip->moreRight) = &cue;
      }
    });
    ASSERT_TRUE(h.Load("Strip"));
    h.Step();
  }
  float X(int i) const { return items[static_cast<std::size_t>(i)]->anchoredPosition().x; }
  void Move(Vector2 to) { h.engine().input().Queue({InputEvent::Type::PointerMove, 0, to}); }

  Harness h;
  StripLayout* strip = nullptr;
  std::vector<RectTransform*> items;
  std::vector<int> clicks;
};

TEST_F(StripLayoutTest, AShortRowIsCentredOverItsShownItems) {
  const struct {
    int count, shown;
    std::vector<float> xs;
  } cases[] = {{3, 3, {-230, 0, 230}}, {8, 3, {-230, 0, 230}}, {4, 4, {-345, -115, 115, 345}}, {2, 1, {0}}};
  for (const auto& c : cases) {
    items.clear();
    Build(c.count, c.shown);
    for (std::size_t i = 0; i < c.xs.size(); ++i) EXPECT_FLOAT_EQ(X(static_cast<int>(i)), c.xs[i]) << c.count << "/" << c.shown;
    EXPECT_EQ(strip->overflow(), 0.0f);
    EXPECT_FALSE(strip->moreLeft->activeSelf());
    EXPECT_FALSE(strip->moreRight->activeSelf());
  }
}

TEST_F(StripLayoutTest, ALongRowStartsAtTheLeftShowsItScrollsAndADragScrollsItWithoutAClick) {
  Build(8, 8);
  // 8 x 200 + 7 x 30 + 2 x 40 = 1890: 810 more than the 1080 of the screen.
  EXPECT_FLOAT_EQ(strip->overflow(), 810);
  EXPECT_FLOAT_EQ(X(0), -540 + 40 + 100);
  EXPECT_FALSE(strip->moreLeft->activeSelf());
  EXPECT_TRUE(strip->moreRight->activeSelf()) << "the cut-off end says there is more";

  // Press on an item and drag 300 pixels to the left: the row follows, the item is not clicked.
  const float item1 = 540 + X(1);
  h.Press({item1, 960});
  h.Step();
  for (int k = 1; k <= 10; ++k) {
    Move({item1 - 30.0f * static_cast<float>(k), 960});
    h.Step();
  }
  h.Release();
  h.Step();
  EXPECT_TRUE(clicks.empty());
  EXPECT_NEAR(strip->scroll(), 300, 1);
  EXPECT_NEAR(X(0), -540 + 40 + 100 - 300, 1);
  EXPECT_TRUE(strip->moreLeft->activeSelf());
  EXPECT_TRUE(strip->moreRight->activeSelf());

  // Far past the end it stops at the last item; a tap still clicks.
  h.Press({900, 960});
  h.Step();
  Move({0, 960});
  h.Step();
  h.Release();
  h.Step();
  EXPECT_FLOAT_EQ(strip->scroll(), 810);
  EXPECT_FALSE(strip->moreRight->activeSelf());
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(h.Click("Canvas/Strip/Item7"));
  EXPECT_EQ(clicks, std::vector<int>{7});
}

}  // namespace
}  // namespace fp::test
