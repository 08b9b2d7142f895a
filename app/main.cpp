// The game's executable. The playable scene arrives with the game shell; until then this
// checks its command line and says so.

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::puts("usage: woolisaurs");
      return 0;
    }
    std::fprintf(stderr, "woolisaurs: unknown option '%s' (try --help)\n", argv[i]);
    return 2;
  }
  std::puts("Woolisaurs: the engine is built; the game itself is not playable yet.");
  return 0;
}
