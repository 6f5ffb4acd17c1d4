// zemu_rulespictures: writes the pictures of the nine rules pages, painted from the built-in grids.
//
//     zemu_rulespictures DIRECTORY
//
// writes DIRECTORY/rules1.bmp .. rules9.bmp (RLE8, 2364 x 1771, 256 colours). The game embeds
// the copies in app/pictures/; after a change of a grid or of the painters, run the tool on
// that folder (the test RulesPictures.CheckedInPicturesAreTheToolsOwn says when it is due).
#include <cstdio>
#include <string>

#include "grid/digitsets.h"
#include "lattice/setcompute.h"
#include "platform/backend/headless/headless.h"
#include "tools/rulespictures/paint.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zemu_rulespictures DIRECTORY\n");
    return 2;
  }
  headless::use();
  inittopomodule();
  initdigittables();
  initsettables();
  for (int page = 1; page <= 9; ++page) {
    std::vector<unsigned char> file = paintrulespicture(page);
    const std::string path = std::string(argv[1]) + "/rules" + std::to_string(page) + ".bmp";
    FILE* out = file.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
      std::fprintf(stderr, "zemu_rulespictures: could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
