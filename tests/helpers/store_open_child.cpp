// Spawned by StoreTest: opens the store (which sets a damaged file aside), saves "fresh" = 1 and
// exits 0, printing the number of values it found. Crash tests kill it halfway through the opening.
#include <cstdio>

#include "engine/Log.h"
#include "engine/Store.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: store_open_child STORE_FILE\n");
    return 2;
  }
  velmo::Log::SetConsole(false);
  velmo::Store store;
  store.Open(argv[1]);
  std::printf("%zu\n", store.All().size());
  store.SetInt("fresh", 1);
  return store.SaveAndWait() ? 0 : 4;
}
