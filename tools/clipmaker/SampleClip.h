// What the build's sample clip shows, frame by frame: the tool that encodes it and the tests that
// check the decoded pictures read the same recipe.
// - kSeconds seconds at kFps frames a second, kWidth x kHeight; each whole second has its own
//   background colour (kBackgrounds), a round bun rolls from left to right along the middle and a
//   white bar along the bottom fills with the clip's time.
// - The band above y = kBackgroundBand only ever shows the background: tests sample it there.
#pragma once

#include <array>
#include <cstdint>

namespace velmo::sampleclip {

inline constexpr int kWidth = 480;
inline constexpr int kHeight = 270;
inline constexpr int kFps = 24;
inline constexpr int kSeconds = 3;
inline constexpr int kFrames = kFps * kSeconds;
inline constexpr int kBackgroundBand = 60;

struct Rgb {
  uint8_t r, g, b;
};
inline constexpr std::array<Rgb, kSeconds> kBackgrounds{{{214, 64, 48}, {70, 168, 72}, {52, 104, 200}}};

// The colour of pixel (x, y) of frame `frame` (0-based).
inline Rgb PixelAt(int frame, int x, int y) {
  const Rgb bg = kBackgrounds[static_cast<size_t>((frame / kFps) % kSeconds)];
  const int barTop = kHeight - 24;
  if (y >= barTop + 6 && y < kHeight - 6 && x >= 12 && x < kWidth - 12) {
    const int filled = 12 + (kWidth - 24) * (frame + 1) / kFrames;
    return x < filled ? Rgb{250, 246, 236} : Rgb{static_cast<uint8_t>(bg.r / 2), static_cast<uint8_t>(bg.g / 2),
                                                 static_cast<uint8_t>(bg.b / 2)};
  }
  // The bun: a disc with a darker crust and a few sesame seeds, from x 60 to kWidth - 60.
  const int cx = 60 + (kWidth - 120) * frame / (kFrames - 1);
  const int cy = kHeight / 2 + 10;
  const int dx = x - cx, dy = y - cy;
  const int d2 = dx * dx + dy * dy;
  constexpr int kR = 52;
  if (d2 < kR * kR) {
    if (dy > 8) return {160, 96, 40};  // the lower half of the bun, toasted
    const bool seed = ((dx + 64) / 9 + (dy + 64) / 7) % 5 == 0 && (dx + 64) % 9 < 3 && (dy + 64) % 7 < 2;
    if (seed) return {246, 236, 200};
    return d2 > (kR - 6) * (kR - 6) ? Rgb{186, 114, 46} : Rgb{224, 156, 70};
  }
  return bg;
}

}  // namespace velmo::sampleclip
