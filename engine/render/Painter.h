// Draws a DrawList onto one SDL_Renderer (a window's or an offscreen surface's), with that renderer's
// caches of picture and text textures.
// - Pictures load by name from the in-memory store when it owns the name (PictureStore.h), else from
//   PNG (the assets folder, then the baked build folder), or from the SVG source when nothing was
//   baked. A missing file logs once and draws as a plain rectangle; a stored picture that is gone
//   draws nothing. A stored picture's texture is made again when the store's generation changes.
// - Textures are freed when no painted frame has used them for a while (counted in painted frames,
//   so an idle screen that paints nothing frees nothing it still shows).
// - A clipped item draws inside its clip only. A clipped text much taller than its clip (a long page
//   in a scroll view) is rasterised in bands of rows around what shows, never whole.
// - Main thread only; the renderer must outlive the Painter.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace velmo {

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears to the list's background and draws every item that shows: nothing under opaque layers
  // that span the whole width (a play screen's backdrop under its scenery); the caller presents.
  void Paint(const DrawList& list);

  // Cache sizes (tests, stats).
  size_t pictureCount() const;                       // loaded picture textures
  size_t textCount() const;                          // rendered texts
  uint64_t decodeCount() const { return decodes_; }  // picture files decoded so far
  struct Stats {
    size_t pictures = 0, pictureBytes = 0;  // picture textures and their pixels (4 bytes each)
    size_t texts = 0, textBytes = 0;        // text textures
  };
  Stats stats() const;
  // Unused entries are dropped after this many painted frames without use.
  int pictureKeepFrames = 300;
  int textKeepFrames = 60;
  // Frees every texture now (the renderer is about to go away, or a scene change wants memory back).
  void Clear();
  // Makes the textures of `names` now, so no later frame decodes them, and keeps them until the next
  // Preload however long they go unused (a customer's looks wait for the customer). Pictures that
  // decode to more than `maxBytes` are left to the frame that shows them: those are backdrops, shown
  // from a scene's first frame or never (another world's). Textures of the scene before that the last
  // painted frame did not use are freed at once. Pictures also in `anySize` are made whatever their
  // size: large ones a scene brings up later (a loading cover). Answers how many it made.
  size_t Preload(const std::vector<std::string>& names, size_t maxBytes = 1 << 20,
                 const std::vector<std::string>& anySize = {});
  // A scene is about to show: frees every file's texture that `names` (the pictures the loaded scenes
  // can show) leaves out, before the new scene's first frame makes its own. Answers how many it freed.
  size_t Release(const std::vector<std::string>& names);

 private:
  struct Picture {
    SDL_Texture* tex = nullptr;  // null: missing, drawn as a plain rectangle (unless `nothing`)
    int w = 0, h = 0;            // the texture's size
    int fileW = 0, fileH = 0;    // the file's (a texture is never made larger than it)
    uint64_t lastUsed = 0;
    bool stored = false;      // from the in-memory store, keyed by name
    bool nothing = false;     // a stored picture the store no longer holds: draws nothing
    bool opaque = false;      // every pixel has full alpha: what it covers need not be drawn
    bool pinned = false;      // preloaded for the scene on screen: kept while unused
    uint64_t generation = 0;  // the store's generation the texture was made from (0: not held)
  };
  struct RenderedTextEntry {
    TextBlock block;
    float bandTop = 0, bandBottom = -1;  // a band of the text's rows (box pixels); bottom < top: all
    SDL_Texture* tex = nullptr;          // null: nothing visible (empty text)
    int w = 0, h = 0;
    float x = 0, y = 0;  // top-left inside the box
    uint64_t lastUsed = 0;
  };

  // A file's texture is made at the file's size times the target's scale (the art is drawn at its
  // own size on the reference screen: 2/3 of it on a 1280 x 720 window), or at the size it is drawn
  // at (`drawnW` x `drawnH` target pixels) where that is larger, never larger than the file. A texture
  // drawn more than a pixel larger than it was made is made again at the larger size.
  Picture& PictureFor(const std::string& name, float drawnW = 0, float drawnH = 0);
  Picture& PictureOf(const DrawItem& it);  // PictureFor at the size the item draws it
  // Decodes the file into `p` at `w` x `h` (at most its size); false when it cannot be read.
  bool Bake(Picture& p, const std::string& name, const std::string& file, int w, int h);
  Picture& StoredPictureFor(const std::string& name);
  RenderedTextEntry& TextFor(const TextBlock& block, float bandTop = 0, float bandBottom = -1);
  // `opaque`: the texture has no transparent pixel, so at full alpha it is copied, not blended.
  void DrawPicture(const DrawItem& it, SDL_Texture* tex, int tw, int th, bool opaque = false);
  void DrawText(const DrawItem& it);
  void SetClip(const DrawItem& it);
  // A texture from a decoded picture, in the renderer's own pixel format (a copy from any other
  // format converts every pixel on every draw); notes whether the picture is opaque.
  // Made at w x h when given and smaller than the surface (an area filter, PictureScale.h).
  SDL_Texture* MakeTexture(SDL_Surface* s, bool& opaque, int w = 0, int h = 0);
  // For each item, the part of it (from v0 to v1 of its quad, top to bottom) not hidden under
  // opaque layers above it that span the target's whole width: {0, 1} whole, v0 >= v1 nothing.
  void FindHidden(const DrawList& list);
  struct Shown {
    float v0 = 0, v1 = 1;
  };
  struct Band {
    float y0 = 0, y1 = 0;  // target rows, merged and in order
  };
  std::vector<Shown> shown_;
  std::vector<Band> bands_;
  void Sweep();
  void ReadScale();
  void GiveBackFreedMemory();  // to the system, after many textures went  // scaleX_, scaleY_ from the renderer (its logical size against its output)

  SDL_Texture* Disc();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* disc_ = nullptr;    // made on first use: a soft-edged white circle
  uint32_t format_ = 0;            // the renderer's preferred texture format (SDL_PIXELFORMAT_*)
  int targetW_ = 0, targetH_ = 0;  // what the list's pixels cover: the logical size, else the output
  float scaleX_ = 1, scaleY_ = 1;  // target pixels per list pixel (a window smaller than the reference)
  uint64_t frame_ = 0;             // painted frames
  uint64_t decodes_ = 0;
  bool clipOn_ = false;  // the renderer's clip rectangle is set (to clipAt_)
  Rect clipAt_{};
  std::unordered_map<std::string, Picture> pictures_;                 // by file (by name when missing or stored)
  std::unordered_map<size_t, std::vector<RenderedTextEntry>> texts_;  // by hash; equal blocks share one
};

}  // namespace velmo
