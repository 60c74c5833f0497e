// The browser harness's self-test: a 480 x 272 SDL 2 screen drawn the way the shell draws, into a
// software surface that a streaming texture carries to the page through SDL's software renderer.
// It shows a fixed pattern, a sprite loaded with SDL_LoadBMP_RW from the preloaded files and
// blitted through SDL_ConvertSurface with a colour key, a box that a timer lights, a box coloured
// by the last key, and a marker at the last mouse click. tests/web/proof.test.mjs checks the same
// numbers. Start at main().

#include <SDL.h>
#include <emscripten.h>

#include <array>

namespace {

constexpr int kScreenWidth = 480;                   // px
constexpr int kScreenHeight = 272;                  // px
constexpr Uint32 kTimerDelay = 100;                 // ms from start until the timer box lights
constexpr const char *kSpriteFile = "/sprite.bmp";  // in the preloaded files

struct Rgb {
  Uint8 r, g, b;
};

constexpr Rgb kBackground = {16, 32, 64};
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kSpriteKey = {255, 0, 255};  // the sprite's transparent colour

struct Box {
  SDL_Rect rect;
  Rgb colour;
};

// clang-format off
// The fixed boxes:       x    y   w   h      r    g    b
constexpr std::array<Box, 3> kBoxes = {{
    {{ 16, 16, 64, 32}, {255,   0,   0}},
    {{ 96, 16, 64, 32}, {  0, 255,   0}},
    {{176, 16, 64, 32}, {  0,   0, 255}},
}};
// clang-format on
constexpr SDL_Rect kKeyBox = {256, 16, 32, 32};    // coloured by the last key pressed
constexpr SDL_Rect kClickBox = {296, 16, 32, 32};  // coloured by the last button clicked
constexpr SDL_Rect kTimerBox = {336, 16, 32, 32};  // black until the timer fires
constexpr SDL_Point kSpriteAt = {16, 64};

// Colours of the key box and the click box.
constexpr Rgb kKeyZ = {255, 255, 0};
constexpr Rgb kKeyX = {0, 255, 255};
constexpr Rgb kOtherKey = {128, 128, 128};
constexpr Rgb kLeftButton = {255, 255, 255};
constexpr Rgb kOtherButton = {128, 0, 128};
constexpr Rgb kTimerFired = {0, 128, 0};

struct State {
  SDL_Window *window = nullptr;
  SDL_Renderer *renderer = nullptr;
  SDL_Texture *texture = nullptr;
  SDL_Surface *screen = nullptr;  // 32 bpp, what the page shows
  SDL_Surface *sprite = nullptr;  // converted to the screen's format, with its colour key
  Uint32 timerEvent = 0;
  Rgb keyColour = kBlack;
  Rgb clickColour = kBlack;
  bool timerFired = false;
  bool clicked = false;
  SDL_Point click = {0, 0};
  bool announced = false;
};

State state;

// Tells the page that something failed: one line under the canvas and data-state "error".
void fail(const char *what) {
  EM_ASM({ vantrelPage.fail(UTF8ToString($0) + ': ' + UTF8ToString($1)); }, what, SDL_GetError());
}

Uint32 map(const Rgb &colour) {
  return SDL_MapRGB(state.screen->format, colour.r, colour.g, colour.b);
}

Uint32 onTimer(Uint32, void *) {
  SDL_Event event = {};
  event.type = state.timerEvent;
  SDL_PushEvent(&event);
  return 0;  // once
}

void handle(const SDL_Event &event) {
  if (event.type == SDL_KEYDOWN) {
    switch (event.key.keysym.sym) {
      case SDLK_z: state.keyColour = kKeyZ; break;
      case SDLK_x: state.keyColour = kKeyX; break;
      default: state.keyColour = kOtherKey; break;
    }
  } else if (event.type == SDL_MOUSEBUTTONDOWN) {
    state.clickColour = event.button.button == SDL_BUTTON_LEFT ? kLeftButton : kOtherButton;
    state.clicked = true;
    state.click = {event.button.x, event.button.y};
  } else if (event.type == state.timerEvent) {
    state.timerFired = true;
  }
}

// Paints the whole screen in screen coordinates. Layers, bottom to top: background, boxes,
// sprite, corner pixels, click marker.
void draw() {
  SDL_Surface *screen = state.screen;
  SDL_FillRect(screen, nullptr, map(kBackground));
  for (const Box &box : kBoxes) SDL_FillRect(screen, &box.rect, map(box.colour));
  SDL_Rect rect = kKeyBox;
  SDL_FillRect(screen, &rect, map(state.keyColour));
  rect = kClickBox;
  SDL_FillRect(screen, &rect, map(state.clickColour));
  rect = kTimerBox;
  SDL_FillRect(screen, &rect, map(state.timerFired ? kTimerFired : kBlack));
  SDL_Rect to = {kSpriteAt.x, kSpriteAt.y, 0, 0};
  SDL_BlitSurface(state.sprite, nullptr, screen, &to);
  const std::array<SDL_Point, 4> corners = {{{0, 0},
                                             {kScreenWidth - 1, 0},
                                             {0, kScreenHeight - 1},
                                             {kScreenWidth - 1, kScreenHeight - 1}}};
  for (const SDL_Point &corner : corners) {
    SDL_Rect pixel = {corner.x, corner.y, 1, 1};
    SDL_FillRect(screen, &pixel, map(kWhite));
  }
  if (state.clicked) {
    SDL_Rect pixel = {state.click.x, state.click.y, 1, 1};
    SDL_FillRect(screen, &pixel, map(kWhite));
  }
}

void frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  draw();
  SDL_UpdateTexture(state.texture, nullptr, state.screen->pixels, state.screen->pitch);
  SDL_RenderClear(state.renderer);
  SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
  SDL_RenderPresent(state.renderer);
  if (!state.announced) {
    state.announced = true;
    EM_ASM({ vantrelPage.ready(); });
  }
}

// Loads the sprite through an RWops, as the shell loads its pictures, converts it to the
// screen's format and gives it its colour key.
bool loadSprite() {
  SDL_RWops *file = SDL_RWFromFile(kSpriteFile, "rb");
  SDL_Surface *loaded = file ? SDL_LoadBMP_RW(file, 1) : nullptr;
  if (!loaded) return false;
  state.sprite = SDL_ConvertSurface(loaded, state.screen->format, 0);
  SDL_FreeSurface(loaded);
  return state.sprite && SDL_SetColorKey(state.sprite, SDL_TRUE, map(kSpriteKey)) == 0;
}

bool start() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
    fail("SDL_Init");
    return false;
  }
  // Exact pixels in a 2D canvas, which the browser test reads back. The software renderer is the
  // only one in scripts/sdl2-wasm.sh's build; the hint keeps it so with any other build.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  state.window = SDL_CreateWindow("proof", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  kScreenWidth, kScreenHeight, 0);
  if (!state.window) {
    fail("SDL_CreateWindow");
    return false;
  }
  state.renderer = SDL_CreateRenderer(state.window, -1, 0);
  if (!state.renderer) {
    fail("SDL_CreateRenderer");
    return false;
  }
  state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  state.screen =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!state.texture || !state.screen) {
    fail("the screen");
    return false;
  }
  if (!loadSprite()) {
    fail(kSpriteFile);
    return false;
  }
  state.timerEvent = SDL_RegisterEvents(1);
  if (state.timerEvent == static_cast<Uint32>(-1) ||
      SDL_AddTimer(kTimerDelay, onTimer, nullptr) == 0) {
    fail("SDL_AddTimer");
    return false;
  }
  return true;
}

}  // namespace

int main(int, char **) {
  if (!start()) return 1;
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
