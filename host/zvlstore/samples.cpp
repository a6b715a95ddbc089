// zvlstore_samples <folder>: writes a few libraries into <folder>, as seeds for fuzzing readers.
#include "ExecutableImage.h"
#include "ImageFile.h"

#include <cstdio>
#include <string>

using namespace zvlstore;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zvlstore_samples <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Deliberately unsorted: WriteLibrary orders the entries by name, so "app.apl" ends up before
  // "app.sra".
  std::vector<LibraryEntry> objects = {
      {u"app.sra", 1000}, {u"app.apl", 1000},    {u"w_main.srw", 2000}, {u"w_main.win", 2000},
      {u"d_x.srd", 3000}, {u"d_x.ltco", 3000},   {u"q_y.srq", 4000},    {u"f_z.srf", 5000},
      {u"f_z.fun", 5000}, {u"n ame.srw", 6000},  {u"u_o.sru", 7000},    {u"u_o.udo", 7000},
  };
  LibraryOptions tree;
  // Twelve objects at three per node give four nodes, so the tree has children on both sides of
  // its root.
  tree.entriesPerNode = 3;
  tree.reverseStoredOrder = true;
  // The chain stops at the first file that fails, leaving the earlier ones in place. In "carrier"
  // the library starts at offset 600, so its root node is at 600 + 1536 = 2136.
  bool ok = SaveImage(folder / "plain", WriteLibrary(objects).bytes) &&
            SaveImage(folder / "tree", WriteLibrary(objects, tree).bytes) &&
            SaveImage(folder / "empty", WriteLibrary({}).bytes) &&
            SaveImage(folder / "carrier", AppendToExecutable(StubExecutable(600), objects, tree).bytes);
  return ok ? 0 : 1;
}
