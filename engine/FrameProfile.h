// Where a frame's time goes: milliseconds and runs per phase, summed until the next Take. The window
// benchmark takes them after every frame to say what its longest frames did.
// - Phases nest (Texture and Text run inside Paint; Sound inside Logic); a phase is counted where it
//   ran, not subtracted from the one around it.
// - StoreCommit and LogWrite run on whatever thread does them (the store's writer, any logger);
//   the rest on the main thread. Two clock reads a phase, so it stays on in every build.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace velmo {

enum class FramePhase : int {
  Logic,        // Runtime::Frame
  Layout,       // the draw list built
  Paint,        // the painter's submission of the list
  Present,      // the renderer's present (the rasteriser finishes the frame)
  Texture,      // a picture made into a texture (decode, conversion, upload)
  Text,         // a text laid out, rasterised and made into a texture
  Sound,        // a sound clip read and converted for the device
  StoreCommit,  // a commit of the store on its writer thread
  LogWrite,     // held log lines written to the console and the file
  Count
};
const char* Name(FramePhase phase);  // "logic", "layout", ...

struct FramePhases {
  static constexpr int kCount = static_cast<int>(FramePhase::Count);
  std::array<double, kCount> ms{};  // milliseconds of wall time
  std::array<int, kCount> runs{};
};

class FrameProfile {
 public:
  static void Add(FramePhase phase, std::chrono::steady_clock::duration took);
  // Everything added since the last call; starts the next sum.
  static FramePhases Take();

  // Times its scope into `phase`.
  class Scope {
   public:
    explicit Scope(FramePhase phase) : phase_(phase), start_(std::chrono::steady_clock::now()) {}
    ~Scope() { Add(phase_, std::chrono::steady_clock::now() - start_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FramePhase phase_;
    std::chrono::steady_clock::time_point start_;
  };

 private:
  static inline std::array<std::atomic<int64_t>, FramePhases::kCount> ns_{};
  static inline std::array<std::atomic<int>, FramePhases::kCount> runs_{};
};

}  // namespace velmo
