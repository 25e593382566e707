// Spawned by StoreTest to be killed with SIGKILL at random moments. Loops: sets k0..k9 = n and
// s = "n=<n>" (clearing the whole store first every fifth round), saves durably, and only then
// prints "n" on stdout. It continues from the n it finds, so n grows across restarts.
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Store.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: store_crash_child STORE_FILE\n");
    return 2;
  }
  velmo::Store store;
  if (!store.Open(argv[1])) return 3;
  for (int n = store.GetInt("k0") + 1;; ++n) {
    if (n % 5 == 0) store.DeleteAll();  // a torn delete-all would show as missing keys
    for (int i = 0; i < 10; ++i) store.SetInt("k" + std::to_string(i), n);
    store.SetString("s", "n=" + std::to_string(n));
    if (!store.SaveAndWait()) return 4;
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
}
