/*
 * Finds a Word document's pictures through a locator built from its piece table and keeps those in
 * the main text, footnotes or endnotes. Each kept picture becomes an insertion edit at its
 * character position, numbered from 1 in the order find_pictures returns them. The same list, in
 * the same order, then backs picture_files, so mark number n and file number n both name
 * pictures_[n - 1]. The returned source holds a shared pointer to the document, which keeps the
 * streams it writes from alive after the caller's pointer goes.
 */
#include "input/word/picture_marks.h"

#include <algorithm>
#include <string>

#include "input/pictures/picture_catalog.h"
#include "input/pictures/picture_writer.h"
#include "input/word/text_runs.h"

namespace {

// The pictures found, written from the document's streams.
class picture_files : public media_source {
 public:
  picture_files(std::shared_ptr<const word_source> doc, std::vector<picture_entry> pictures,
                size_t damaged)
      : doc_(std::move(doc)), pictures_(std::move(pictures)), damaged_(damaged) {}

  size_t count() const override { return pictures_.size(); }
  size_t damaged() const override { return damaged_; }
  // Numbers run from 1, as in the marks, so number must lie in 1 to count().
  const char *extension(size_t number) const override {
    return picture_extension(pictures_[number - 1].where.kind);
  }
  bool write(size_t number, std::FILE *out) const override {
    // Each write builds its set of streams from doc_, which this object keeps alive.
    picture_streams streams{&doc_->main, &doc_->table, &doc_->data};
    return write_picture(streams, pictures_[number - 1].where, out);
  }

 private:
  std::shared_ptr<const word_source> doc_;
  std::vector<picture_entry> pictures_;
  size_t damaged_;
};

// Appends the digits of n to *out.
void append_number(size_t n, std::u16string *out) {
  for (char c : std::to_string(n)) out->push_back(static_cast<char16_t>(c));
}

// The mark of picture number, which is entry.
text_edit picture_mark(size_t number, const picture_entry &entry) {
  text_edit edit;
  edit.cp = entry.cp;
  // Example: picture 3, not a sound, with extension ext and alternative text "Map", gives 0x0F,
  // "P3? ext Map", 0x0F. "?" follows the number only when entry.sound is false.
  edit.text = u"\x0FP";
  append_number(number, &edit.text);
  if (!entry.sound) edit.text.push_back(u'?');
  edit.text.push_back(u' ');
  for (const char *c = picture_extension(entry.where.kind); *c != '\0'; ++c)
    edit.text.push_back(static_cast<char16_t>(*c));
  edit.text.push_back(u' ');
  // The name is used only when the alternative text is empty. Both may be empty, and then the mark
  // ends with the space.
  edit.text += entry.alt.empty() ? entry.name : entry.alt;
  edit.text.push_back(u'\x0F');
  return edit;
}

// Where the pieces of doc place each main-stream position.
cp_locator piece_locator(const std::shared_ptr<const word_source> &doc) {
  // Piece indices are sorted by stream offset so that a binary search can find the last piece
  // starting at or before fc. The pieces themselves stay in character order.
  std::vector<size_t> order(doc->pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return doc->pieces[a].offset < doc->pieces[b].offset; });
  // The lambda captures doc by value, a copy of the shared pointer, so it stays valid after this
  // call returns.
  return [doc, order = std::move(order)](uint32_t fc, uint32_t *cp, bool *wide, uint32_t *left) {
    auto after = std::upper_bound(order.begin(), order.end(), fc, [&](uint32_t at, size_t i) {
      return at < doc->pieces[i].offset;
    });
    *left = after == order.end() ? 0 : doc->pieces[*after].offset - fc;
    if (after == order.begin()) return false;
    const text_piece &piece = doc->pieces[*(after - 1)];
    const uint64_t width = piece.wide ? 2 : 1;
    // Example: a wide piece at offset 1000 holding characters 50 to 60. fc 1006 gives chars 3, cp
    // 53 and left 7. fc 1020 gives chars 10, which is not below count 10, so the result is false.
    const uint64_t chars = (fc - piece.offset) / width;
    const uint64_t count = uint64_t{piece.cp_end} - piece.cp_start;
    if (chars >= count) return false;
    *cp = static_cast<uint32_t>(piece.cp_start + chars);
    *wide = piece.wide;
    *left = static_cast<uint32_t>(count - chars);
    return true;
  };
}

// Whether the character at cp is in the text that carries edits: the main
// text, the footnotes or the endnotes.
bool edited_part(const word_fib &fib, uint32_t cp) {
  uint64_t starts[9];
  part_starts(fib, starts);
  // Characters before the end of the CCP_FTN part count, and so do those within the CCP_EDN part.
  return cp < starts[CCP_FTN + 1] || (cp >= starts[CCP_EDN] && cp < starts[CCP_EDN + 1]);
}

}  // namespace

std::unique_ptr<media_source> read_picture_marks(const std::shared_ptr<const word_source> &doc,
                                                 const word_fib &fib, const property_fib &places,
                                                 std::vector<std::unique_ptr<edit_source>> *edits) {
  picture_streams streams{&doc->main, &doc->table, &doc->data};
  size_t damaged = 0;
  std::vector<picture_entry> pictures =
      find_pictures(streams, places, piece_locator(doc), &damaged);
  // Pictures outside those parts are removed before numbering, so the kept ones are numbered 1, 2,
  // 3 with no gaps.
  std::erase_if(pictures, [&](const picture_entry &e) { return !edited_part(fib, e.cp); });
  // Damaged pictures alone still yield a source, with count() 0 and an empty edit list, so that
  // the damage is reported.
  if (pictures.empty() && damaged == 0) return nullptr;
  std::vector<text_edit> marks;
  // edit_list sorts the marks by cp, but their numbers follow the order of pictures.
  for (size_t i = 0; i < pictures.size(); ++i) marks.push_back(picture_mark(i + 1, pictures[i]));
  edits->push_back(std::make_unique<edit_list>(std::move(marks)));
  return std::make_unique<picture_files>(doc, std::move(pictures), damaged);
}
