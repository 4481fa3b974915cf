// Pointer, touch and key events from SDL land in logical screen pixels with the bars mapped out.
#include "platform/sdl/InputMapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace fp::sdl {
namespace {

// A square 1000 x 1000 window: the 1080 x 1920 screen shows at 562.5 x 1000, with bars of
// about 219 pixels left and right. High-DPI: 2 drawable pixels per window point.
class InputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Viewport v = Viewport::Fit(1080, 1920, 1000, 1000);
    mapper.SetView(v, 2, 2, 1000, 1000);
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
  }
  // The one engine event an SDL event makes, if any.
  std::optional<InputEvent> One(const SDL_Event& e) {
    const std::vector<InputEvent> out = mapper.Translate(e);
    EXPECT_LE(out.size(), 1u);
    if (out.empty()) return std::nullopt;
    return out.front();
  }
  InputMapper mapper;
};

TEST(ViewportTest, LetterboxesAndMapsBack) {
  struct Case {
    int w, h;
    int x, y, vw, vh;
  };
  for (const Case& c : {Case{540, 960, 0, 0, 540, 960}, Case{1000, 1000, 219, 0, 563, 1000}, Case{1080, 3000, 0, 540, 1080, 1920},
                        Case{1080, 1920, 0, 0, 1080, 1920}}) {
    const Viewport v = Viewport::Fit(1080, 1920, c.w, c.h);
    EXPECT_NEAR(v.x(), c.x, 1) << c.w << "x" << c.h;
    EXPECT_NEAR(v.y(), c.y, 1) << c.w << "x" << c.h;
    EXPECT_NEAR(v.width(), c.vw, 1) << c.w << "x" << c.h;
    EXPECT_NEAR(v.height(), c.vh, 1) << c.w << "x" << c.h;
    // The picture's top-left corner is the logical screen's top-left (0, 1920).
    const Vector2 tl = v.ToLogical({static_cast<float>(v.x()), static_cast<float>(v.y())});
    EXPECT_NEAR(tl.x, 0, 1);
    EXPECT_NEAR(tl.y, 1920, 2);
  }
}

TEST_F(InputMapperTest, MousePressMoveReleaseInLogicalPixels) {
  // Window point (250, 250) = drawable (500, 500): the centre of the picture.
  auto down = One(Mouse(SDL_MOUSEBUTTONDOWN, 250, 250));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, InputEvent::Type::PointerDown);
  EXPECT_EQ(down->pointerId, 0);
  EXPECT_NEAR(down->position.x, 540, 2);
  EXPECT_NEAR(down->position.y, 960, 2);
  // Near the top of the window is near the top of the screen: y is flipped.
  auto move = One(Mouse(SDL_MOUSEMOTION, 250, 10));
  ASSERT_TRUE(move);
  EXPECT_NEAR(move->position.y, 1920 - 20 * 1.92f, 2);
  // Released over a bar: still released, clamped to the screen's edge.
  auto up = One(Mouse(SDL_MOUSEBUTTONUP, 5, 250));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, InputEvent::Type::PointerUp);
  EXPECT_EQ(up->position.x, 0);
}

TEST_F(InputMapperTest, PressOnALetterboxBarIsIgnoredWithItsRelease) {
  EXPECT_FALSE(One(Mouse(SDL_MOUSEBUTTONDOWN, 20, 250)));
  EXPECT_FALSE(One(Mouse(SDL_MOUSEBUTTONUP, 250, 250)));
  EXPECT_FALSE(One(Finger(SDL_FINGERDOWN, 7, 0.95f, 0.5f)));
  EXPECT_FALSE(One(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)));
}

TEST_F(InputMapperTest, TouchesAreFingersNotAlsoMouseClicks) {
  EXPECT_FALSE(One(Mouse(SDL_MOUSEBUTTONDOWN, 250, 250, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(One(Mouse(SDL_MOUSEMOTION, 250, 250, SDL_TOUCH_MOUSEID)));
  auto a = One(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f));
  auto b = One(Finger(SDL_FINGERDOWN, 2002, 0.4f, 0.25f));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->pointerId, 1);
  EXPECT_EQ(b->pointerId, 2);
  EXPECT_NEAR(b->position.y, 1920 * 0.75f, 2);
  auto upA = One(Finger(SDL_FINGERUP, 1001, 0.5f, 0.5f));
  ASSERT_TRUE(upA);
  EXPECT_EQ(upA->pointerId, 1);
  // The freed id is given to the next finger.
  auto c = One(Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->pointerId, 1);
  EXPECT_FALSE(One(Finger(SDL_FINGERMOTION, 4004, 0.5f, 0.5f))) << "a finger that never went down";
}

TEST_F(InputMapperTest, Keys) {
  struct Case {
    SDL_Keycode key;
    bool mapped;
    KeyCode code;
  };
  for (const Case& c : {Case{SDLK_ESCAPE, true, KeyCode::Escape}, Case{SDLK_AC_BACK, true, KeyCode::Escape},
                        Case{SDLK_SPACE, true, KeyCode::Space}, Case{SDLK_RETURN, true, KeyCode::Return},
                        Case{SDLK_KP_ENTER, true, KeyCode::Return}, Case{SDLK_UP, true, KeyCode::Up},
                        Case{SDLK_DOWN, true, KeyCode::Down}, Case{SDLK_LEFT, true, KeyCode::Left},
                        Case{SDLK_RIGHT, true, KeyCode::Right}, Case{SDLK_TAB, true, KeyCode::Tab},
                        Case{SDLK_a, false, KeyCode::Escape}}) {
    auto down = One(Key(SDL_KEYDOWN, c.key));
    ASSERT_EQ(static_cast<bool>(down), c.mapped) << c.key;
    if (!down) continue;
    EXPECT_EQ(down->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(down->key, c.code);
    auto up = One(Key(SDL_KEYUP, c.key));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::KeyUp);
  }
  EXPECT_FALSE(One(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1))) << "auto-repeat";
  auto back = One(Key(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_RSHIFT));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->key, KeyCode::BackTab);
  // Shift let go first: the key that went down comes up.
  auto backUp = One(Key(SDL_KEYUP, SDLK_TAB));
  ASSERT_TRUE(backUp);
  EXPECT_EQ(backUp->key, KeyCode::BackTab);
}

TEST_F(InputMapperTest, TheStickIsAnArrowPastItsDeadZone) {
  using T = InputEvent::Type;
  struct Step {
    int value;                        // the left stick's x
    std::vector<std::pair<T, KeyCode>> events;
  };
  const int press = InputMapper::kStickPress + 1, hold = InputMapper::kStickRelease + 1;
  const Step steps[] = {
      {press / 2, {}},                                  // inside the dead zone
      {press, {{T::KeyDown, KeyCode::Right}}},
      {hold, {}},                                       // easing off, still pushed
      {32767, {}},
      {hold - 2, {{T::KeyUp, KeyCode::Right}}},
      {-press, {{T::KeyDown, KeyCode::Left}}},
      {press, {{T::KeyUp, KeyCode::Left}, {T::KeyDown, KeyCode::Right}}},  // swung across
      {0, {{T::KeyUp, KeyCode::Right}}},
  };
  for (const Step& st : steps) {
    std::vector<std::pair<T, KeyCode>> got;
    for (const InputEvent& e : mapper.Translate(Axis(5, SDL_CONTROLLER_AXIS_LEFTX, st.value))) got.emplace_back(e.type, e.key);
    EXPECT_EQ(got, st.events) << "x " << st.value;
  }
  // Up on the stick is negative y; the right stick does not navigate.
  auto up = One(Axis(5, SDL_CONTROLLER_AXIS_LEFTY, -press));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->key, KeyCode::Up);
  EXPECT_FALSE(One(Axis(5, SDL_CONTROLLER_AXIS_RIGHTX, press)));
}

TEST_F(InputMapperTest, ARemovedControllerLetsGoOfWhatItHeld) {
  SDL_Event a{};
  a.type = SDL_CONTROLLERBUTTONDOWN;
  a.cbutton.which = 9;
  a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  auto down = One(a);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->key, KeyCode::Space) << "no focus: A is the press";
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 9;
  auto up = One(removed);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, InputEvent::Type::KeyUp);
  EXPECT_EQ(up->key, KeyCode::Space);
  // With a focus A clicks it instead.
  mapper.SetFocusQuery([] { return true; });
  auto click = One(a);
  ASSERT_TRUE(click);
  EXPECT_EQ(click->key, KeyCode::Return);
}

}  // namespace
}  // namespace fp::sdl
