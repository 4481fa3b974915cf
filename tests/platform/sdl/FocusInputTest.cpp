// Keyboard and gamepad through the headless backend's real event path: SDL events handed to
// the backend reach the focus (moved, clicked, dropped by the pointer) and the game's press,
// and the renderer draws the focus ring.
#include <SDL.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"

namespace fp::sdl::test {
namespace {

// Two buttons, 240 x 120, centred at screen (340, 960) and (740, 960) on a black screen.
class FocusInputTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Show([this](Scene& s) {
      Canvas& canvas = Canvas::Create(s, "Canvas");
      for (const auto& [name, x] : {std::pair{"Left", 340.0f}, std::pair{"Right", 740.0f}}) {
        GameObject& go = s.CreateUIObject(name, &canvas.transform());
        go.rectTransform()->sizeDelta = {240, 120};
        go.rectTransform()->set_anchoredPosition({x - 540, 0});
        go.AddComponent<Image>().color = {0.2f, 0.4f, 0.8f, 1};
        go.AddComponent<Button>().onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
      }
    });
  }
  // Hands the event to the backend and runs a frame.
  void Send(Uint32 type, SDL_Keycode key, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    backend->ProcessEvent(e);
    h.Step();
  }
  void Pad(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    backend->ProcessEvent(e);
    h.Step();
  }
  std::string Focused() {
    const Button* b = h.engine().System<FocusNavigator>().focused();
    return b ? b->gameObject().name : "none";
  }
  std::vector<std::string> clicks;
};

TEST_F(FocusInputTest, EnterAndTheGamepadsAClickTheFocusedButton) {
  Send(SDL_KEYDOWN, SDLK_RIGHT);
  Send(SDL_KEYUP, SDLK_RIGHT);
  EXPECT_EQ(Focused(), "Left") << "the first key only shows the focus";
  Send(SDL_KEYDOWN, SDLK_RETURN);
  Send(SDL_KEYUP, SDLK_RETURN);
  Send(SDL_KEYDOWN, SDLK_KP_ENTER);
  Send(SDL_KEYUP, SDLK_KP_ENTER);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Left"}));
  Send(SDL_KEYDOWN, SDLK_TAB);
  Send(SDL_KEYUP, SDLK_TAB);
  EXPECT_EQ(Focused(), "Right");
  Send(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT);
  Send(SDL_KEYUP, SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(Focused(), "Left");
  Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focused(), "Right");
  Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(h.engine().input().held()) << "with a focus, A is no press";
  Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Left", "Right"}));
}

TEST_F(FocusInputTest, WithoutAFocusSpaceAndAHoldTheScreen) {
  const InputState& in = h.engine().input();
  Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(in.down());
  h.Step(5);
  EXPECT_TRUE(in.held());
  // The keyboard joins in; the press lasts until the last of the two lets go.
  Send(SDL_KEYDOWN, SDLK_SPACE);
  EXPECT_FALSE(in.down());
  Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(in.held());
  Send(SDL_KEYUP, SDLK_SPACE);
  EXPECT_TRUE(in.up());
  EXPECT_FALSE(in.held());
  // B is the back key.
  Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(in.keyDown(KeyCode::Escape));
  Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(Focused(), "none");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusInputTest, TheRingShowsAroundTheFocusUntilThePointerMoves) {
  // Just right of the Right button's edge (x 860), where the ring runs.
  const auto ringPixel = [this] { return At(870, 960); };
  Draw();
  EXPECT_LT(ringPixel().g, 40) << "no focus, no ring";
  Send(SDL_KEYDOWN, SDLK_LEFT);
  Send(SDL_KEYUP, SDLK_LEFT);
  ASSERT_EQ(Focused(), "Left");
  Draw();
  EXPECT_GT(At(340 + 130, 960).r, 200) << "the ring round Left";
  Send(SDL_KEYDOWN, SDLK_RIGHT);
  Send(SDL_KEYUP, SDLK_RIGHT);
  ASSERT_EQ(Focused(), "Right");
  Draw();
  EXPECT_GT(ringPixel().r, 200);
  EXPECT_GT(ringPixel().g, 200);
  EXPECT_LT(At(340 + 130, 960).g, 40) << "the ring left Left when the focus did";
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 100;
  backend->ProcessEvent(move);
  h.Step();
  EXPECT_EQ(Focused(), "none");
  Draw();
  EXPECT_LT(ringPixel().g, 40);
}

}  // namespace
}  // namespace fp::sdl::test
