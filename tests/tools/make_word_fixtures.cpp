// Writes the Word documents that the end-to-end tests convert, built by the
// same code that builds the unit tests' documents in memory:
//
//   ninja -C build make_word_fixtures
//   build/tests/make_word_fixtures tests/e2e/fixtures
#include <cstdio>
#include <fstream>
#include <string>

#include "../unit/cfb_builder.h"

namespace {

const uint16_t complex_flag = 0x0004;

bool write_file(const std::string &folder, const char *name, const std::string &bytes) {
  std::string path = folder + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (out.flush()) return true;
  std::fprintf(stderr, "make_word_fixtures: could not write %s\n", path.c_str());
  return false;
}

std::string compound(const std::vector<std::pair<std::string, std::string>> &streams) {
  return build_compound_file(streams).bytes;
}

// A Word 97 document whose piece table lies beyond the end of its table
// stream; its text, two bytes a character, lies in order from fcMin.
std::string bad_piece_table() {
  word_layout layout;
  layout.nfib = 193;
  layout.pieces = {{wide_text(u"The piece table of this document points beyond its table stream.\r"
                              u"Its text is still read, from where the text begins.\r"),
                    true}};
  auto streams = word_streams(layout);
  put_u32(&streams.front().second, 0x1A2, 0x7FFFFFF0);
  return compound(streams);
}

// A fast-saved Word 6 document: its pieces are stored last first.
std::string word6_fast_saved() {
  word_layout layout;
  layout.nfib = 104;
  layout.flags = complex_flag;
  layout.pieces = {{"This fast-saved Word 6 document ", false},
                   {"keeps its text in pieces; ", false},
                   {"they come out whole and in order.\r", false},
                   {"Second paragraph.\r", false}};
  return compound(word_streams(layout));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_word_fixtures FOLDER\n");
    return 1;
  }
  std::string folder = argv[1];
  bool ok = write_file(folder, "cfb_bad_piece_table.doc", bad_piece_table()) &&
            write_file(folder, "cfb_word6_fast_saved.doc", word6_fast_saved()) &&
            write_file(folder, "cfb_all_stories.doc", compound(word_streams(all_stories_layout(193, 0)))) &&
            write_file(folder, "cfb_word6_notes.doc", compound(word_streams(notes_layout(104, complex_flag))));
  return ok ? 0 : 1;
}
