// Offscreen frames at 1920 x 1080 in SDL's software renderer: the runtime drawing 500 sprites and 100
// texts from its hierarchy, against a bare SDL2 loop copying the same textures to the same places, in
// the same run (the ratio is what counts: absolute times depend on the machine's CPU).
//   bench_render_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// Also: the cost of an idle frame (build the draw list, compare it with the last one, draw nothing),
// and of a frame of a half-megabyte page scrolled in a masked view (drawn in bands around what shows).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "engine/EngineModule.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Pictures.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace velmo {
namespace {

constexpr int kSprites = 500;
constexpr int kTexts = 100;
constexpr int kSpriteSize = 48;  // drawn size, reference pixels
constexpr int kFontSize = 32;

struct Place {
  float x, y;  // top-left, screen pixels
};
Place SpritePlace(int i) {
  return {static_cast<float>((i * 97) % (1920 - kSpriteSize)), static_cast<float>((i * 53) % (1080 - kSpriteSize))};
}
Place TextPlace(int i) { return {static_cast<float>((i % 10) * 190), static_cast<float>((i / 10) * 105)}; }
std::string TextOf(int i) { return "Score " + std::to_string(1000 + i * 7); }

// A 64 x 64 picture with soft alpha, written once for both sides.
std::string MakeSpriteFile() {
  const auto dir = std::filesystem::temp_directory_path() / ("velmo-render-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "art");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int d = std::abs(x - 32) + std::abs(y - 32);
      const uint32_t a = d > 40 ? 0 : static_cast<uint32_t>(255 - d * 5);
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
          (a << 24) | (static_cast<uint32_t>(x * 4) << 16) | 0x40A0u;
    }
  IMG_SavePNG(s, (dir / "art" / "bench_sprite.png").c_str());
  SDL_FreeSurface(s);
  Resources::SetRoot(dir.string());
  ForgetPictures();
  return (dir / "art" / "bench_sprite.png").string();
}

const std::string& SpriteFile() {
  static const std::string file = MakeSpriteFile();
  return file;
}

void BuildScene() {
  static bool built = false;
  if (built) return;
  built = true;
  Log::SetConsole(false);
  RegisterEngineModule();
  std::string err;
  InitDrawing(err);
  SpriteFile();
  auto canvas = std::make_unique<GameObject>("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* c = SceneManager::Get().persistentScene().AddRoot(std::move(canvas));
  auto box = [&](const std::string& name, Place p, float w, float h) {
    auto g = std::make_unique<GameObject>(name);
    RectTransform& r = g->rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.anchoredPosition = {p.x, -p.y};
    r.sizeDelta = {w, h};
    return c->AddChild(std::move(g));
  };
  for (int i = 0; i < kSprites; ++i)
    box("Sprite" + std::to_string(i), SpritePlace(i), kSpriteSize, kSpriteSize)
        ->AddComponent<Image>()
        ->setSprite("bench_sprite");
  for (int i = 0; i < kTexts; ++i) {
    Text* t = box("Text" + std::to_string(i), TextPlace(i), 190, 60)->AddComponent<Text>();
    t->setText(TextOf(i));
    t->setFontSize(kFontSize);
    t->setColor({1, 1, 1, 1});
  }
}

void BM_RuntimeFrame500Sprites100Texts(benchmark::State& state) {
  BuildScene();
  OffscreenTarget target;
  target.Render(BuildDrawList());  // loads the picture and renders the texts once, as a running game has
  for (auto _ : state) {
    target.Render(BuildDrawList());
    benchmark::DoNotOptimize(target.Pixel(960, 540));
  }
}
BENCHMARK(BM_RuntimeFrame500Sprites100Texts)->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame500Sprites100Texts(benchmark::State& state) {
  BuildScene();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* sprite = IMG_LoadTexture(r, SpriteFile().c_str());
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  TTF_Font* font = Fonts::Get().Open(kFontSize, false, false);
  std::vector<SDL_Texture*> texts;
  std::vector<SDL_FRect> textRects;
  for (int i = 0; i < kTexts; ++i) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, TextOf(i).c_str(), SDL_Color{255, 255, 255, 255});
    texts.push_back(SDL_CreateTextureFromSurface(r, s));
    SDL_SetTextureBlendMode(texts.back(), SDL_BLENDMODE_BLEND);
    const Place p = TextPlace(i);
    textRects.push_back({p.x, p.y, static_cast<float>(s->w), static_cast<float>(s->h)});
    SDL_FreeSurface(s);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kSprites; ++i) {
      const Place p = SpritePlace(i);
      const SDL_FRect dst{p.x, p.y, kSpriteSize, kSpriteSize};
      SDL_RenderCopyF(r, sprite, nullptr, &dst);
    }
    for (int i = 0; i < kTexts; ++i) SDL_RenderCopyF(r, texts[i], nullptr, &textRects[i]);
    SDL_RenderPresent(r);
    benchmark::DoNotOptimize(static_cast<uint32_t*>(surface->pixels)[540 * 1920 + 960]);
  }
  for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
  SDL_DestroyTexture(sprite);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlFrame500Sprites100Texts)->Unit(benchmark::kMillisecond);

// What the window runner does on a frame where nothing changed: build the list, find it equal, stop.
void BM_RuntimeIdleFrameCheck(benchmark::State& state) {
  BuildScene();
  const DrawList last = BuildDrawList();
  for (auto _ : state) {
    DrawList now = BuildDrawList();
    benchmark::DoNotOptimize(now == last);
  }
}
BENCHMARK(BM_RuntimeIdleFrameCheck)->Unit(benchmark::kMicrosecond);

// A drag over a policy page of half a megabyte: each frame moves it 40 pixels and draws it.
void BM_RuntimeFrameScrollingAHalfMegabytePage(benchmark::State& state) {
  BuildScene();
  for (GameObject* r : SceneManager::Get().persistentScene().Roots()) r->SetActive(false);
  auto canvas = std::make_unique<GameObject>("PageCanvas");
  canvas->AddComponent<Canvas>();
  GameObject* c = SceneManager::Get().persistentScene().AddRoot(std::move(canvas));
  auto view = std::make_unique<GameObject>("View");
  view->rect().sizeDelta = {1080, 620};
  GameObject* v = c->AddChild(std::move(view));
  v->AddComponent<RectMask>();
  auto page = std::make_unique<GameObject>("Page");
  RectTransform& r = page->rect();
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.sizeDelta = {0, 620};
  GameObject* p = v->AddChild(std::move(page));
  Text* t = p->AddComponent<Text>();
  t->setFontSize(34);
  std::string text;
  for (int i = 0; text.size() < 500 * 1024; ++i)
    text += "Section " + std::to_string(i) + ": Velmo keeps your progress on this device.\n";
  t->setText(text);
  auto* scroll = v->AddComponent<ScrollRect>();
  scroll->content = p;
  scroll->fitTextHeight = true;
  scroll->FitContent();
  OffscreenTarget target;
  target.Render(BuildDrawList());
  float step = -40;
  for (auto _ : state) {
    if (scroll->verticalNormalizedPosition() <= 0.01f) step = 40;
    if (scroll->verticalNormalizedPosition() >= 0.99f) step = -40;
    scroll->ScrollBy({0, -step});
    target.Render(BuildDrawList());
    benchmark::DoNotOptimize(target.Pixel(960, 540));
  }
  Runtime::Destroy(c);
  Runtime::Get().Frame(0);
  for (GameObject* root : SceneManager::Get().persistentScene().Roots()) root->SetActive(true);
}
BENCHMARK(BM_RuntimeFrameScrollingAHalfMegabytePage)->Unit(benchmark::kMillisecond);

// The draw list alone as scenes grow: N images in panels of ten under a canvas group each, two levels
// of nesting, one image in five with an outline. Flat means the same cost per item at every N.
void BM_DrawListItems(benchmark::State& state) {
  BuildScene();
  for (GameObject* r : SceneManager::Get().persistentScene().Roots()) r->SetActive(false);
  const int n = static_cast<int>(state.range(0));
  auto canvas = std::make_unique<GameObject>("ListCanvas");
  canvas->AddComponent<Canvas>();
  GameObject* c = SceneManager::Get().persistentScene().AddRoot(std::move(canvas));
  GameObject* section = nullptr;
  GameObject* panel = nullptr;
  for (int i = 0; i < n; ++i) {
    if (i % 100 == 0) {
      auto s = std::make_unique<GameObject>("Section" + std::to_string(i));
      s->rect().anchorMin = {0, 0};
      s->rect().anchorMax = {1, 1};
      s->rect().sizeDelta = {0, 0};
      section = c->AddChild(std::move(s));
      section->AddComponent<CanvasGroup>()->setAlpha(0.9f);
    }
    if (i % 10 == 0) {
      auto p = std::make_unique<GameObject>("Panel" + std::to_string(i));
      p->rect().sizeDelta = {400, 300};
      p->setAnchoredPosition({static_cast<float>((i * 37) % 1400) - 700, static_cast<float>((i * 23) % 700) - 350});
      panel = section->AddChild(std::move(p));
      panel->AddComponent<CanvasGroup>();
    }
    auto g = std::make_unique<GameObject>("Item" + std::to_string(i));
    g->rect().sizeDelta = {kSpriteSize, kSpriteSize};
    g->setAnchoredPosition({static_cast<float>((i % 10) * 30) - 150, static_cast<float>((i % 7) * 30) - 100});
    GameObject* item = panel->AddChild(std::move(g));
    item->AddComponent<Image>()->setSprite("bench_sprite");
    if (i % 5 == 0) item->AddComponent<Outline>();
  }
  DrawList list;
  BuildDrawList(list);
  for (auto _ : state) {
    BuildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["per_1000_items"] =
      benchmark::Counter(static_cast<double>(list.items.size()) / 1000.0,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Destroy(c);
  Runtime::Get().Frame(0);
  for (GameObject* root : SceneManager::Get().persistentScene().Roots()) root->SetActive(true);
}
BENCHMARK(BM_DrawListItems)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo
