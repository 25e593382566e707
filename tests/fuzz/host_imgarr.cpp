// Fuzzes callImgArr on a live receiver: the "_QEV_" split, Base64, picture headers and decoding.
// One image request always waits, so every branch of the handler is reachable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHostSupport.h"
#include "host/ClientIdeSystem.h"
#include "host/HostPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmo::ClientIdeMessage* r = velmo::fuzz::Receiver();
  if (r->ActionIMG.empty())
    velmo::ClientIdeSystem::Control("CustomizeImg", 1, velmo::ImageCallback([](const velmo::SpriteRef&) {}));
  r->callImgArr(std::string(reinterpret_cast<const char*>(data), size));
  if (r->ActionIMG.size() > 1) __builtin_trap();  // an answer never adds a request
  if (velmo::HostPictures::Count() > velmo::HostPictures::kKept) __builtin_trap();
  velmo::Log::TakeLines();
  return 0;
}
