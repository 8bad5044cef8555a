#include "input/word/paragraph_marks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "input/properties/table_row.h"

namespace {

// A label as it may stand in a mark or a text: control characters left out.
std::u16string clean_label(const std::u16string &label) {
  std::u16string clean;
  for (char16_t c : label)
    if (c >= 0x20) clean.push_back(c);
  return clean;
}

// The mark for a paragraph, and the text put in front of its words.
struct marking {
  std::u16string mark;
  std::u16string prefix;
};

// The mark of a paragraph with properties props and heading level heading
// (0 for none), a line of a list of headings or terms when listing, an item
// of an automatic list when label is not null.
marking mark_paragraph(const paragraph_props &props, int heading, bool listing,
                       const list_label *label) {
  marking m;
  m.mark.push_back(mark_delimiter);
  if (heading > 0) {
    m.mark += u"H";
    m.mark.push_back(static_cast<char16_t>(u'0' + heading));
    if (label != nullptr && !label->text.empty()) m.prefix = clean_label(label->text) + u" ";
  }
  if (listing) m.mark += u"C";
  if (props.left_indent > 0) m.mark += u"I";
  if (label != nullptr && heading == 0) {
    m.mark += u"L";
    m.mark.push_back(static_cast<char16_t>(u'0' + label->level));
    m.mark.push_back(static_cast<char16_t>(label->kind));
    m.mark += clean_label(label->text);
  }
  m.mark.push_back(mark_delimiter);
  return m;
}

// Appends the ASCII characters of text to *out.
void append_ascii(const std::string &text, std::u16string *out) {
  for (char c : text) out->push_back(static_cast<char16_t>(c));
}

// The row part of a table mark: "r", "h" for a header row, then the first
// cell boundary and, for each cell, its merge letters and its right
// boundary, each after a space.
std::u16string row_part(const table_row_props &row) {
  std::string part = row.header ? "rh" : "r";
  for (std::size_t i = 0; i < row.bounds.size(); ++i) {
    part.push_back(' ');
    if (i > 0) {
      const uint16_t f = row.flags[i - 1];
      if (f & CELL_FIRST_MERGED) part.push_back('f');
      if (f & CELL_MERGED) part.push_back('m');
      if ((f & CELL_VERT_MERGE) && (f & CELL_VERT_RESTART)) part.push_back('V');
      else if (f & CELL_VERT_MERGE) part.push_back('v');
    }
    part += std::to_string(row.bounds[i]);
  }
  std::u16string out;
  append_ascii(part, &out);
  return out;
}

}  // namespace

paragraph_marks::paragraph_marks(paragraph_runs &runs, const std::vector<text_piece> &pieces,
                                 uint32_t text_end, const style_sheet &styles,
                                 numbering_tables numbering, std::vector<glyph_set> font_sets,
                                 bool word97)
    : runs_(runs),
      pieces_(pieces),
      text_end_(text_end),
      styles_(styles),
      numbering_(std::move(numbering)),
      font_sets_(std::move(font_sets)),
      word97_(word97),
      lists_(numbering_.lists, font_sets_),
      old_lists_(numbering_.sections, font_sets_, word97),
      word6_list_(numbering_.lists.overrides.size() < WORD6_LIST) {}

bool paragraph_marks::next_paragraph(paragraph *p) {
  while (!done_ && piece_ < pieces_.size() && pieces_[piece_].cp_start < text_end_) {
    const text_piece &piece = pieces_[piece_];
    const uint64_t width = piece.wide ? 2 : 1;
    const uint64_t fc_first = piece.offset;
    const uint64_t fc_last = fc_first + (uint64_t{piece.cp_end} - piece.cp_start) * width;
    // The runs that end inside this piece, after its first character.
    if (!in_piece_) {
      run_ = fc_first > UINT32_MAX ? SIZE_MAX : runs_.first_ending_after(static_cast<uint32_t>(fc_first));
      in_piece_ = true;
    }
    if (run_ == SIZE_MAX || !runs_.at(run_, &p->run) || p->run.fc_end > fc_last) {
      ++piece_;
      in_piece_ = false;
      continue;
    }
    ++run_;
    uint64_t cp_end = piece.cp_start + (p->run.fc_end - fc_first) / width;
    if (cp_end <= start_) continue;
    p->cp_start = start_;
    p->cp_end = static_cast<uint32_t>(cp_end);
    p->wide = piece.wide;
    start_ = static_cast<uint32_t>(cp_end);
    done_ = start_ >= text_end_;
    return true;
  }
  return false;
}

void paragraph_marks::read_properties(const paragraph_run &run, paragraph_props *props) {
  const std::span<const unsigned char> grpprl = run.grpprl;
  if (!has_last_ || run.istd != last_istd_ ||
      !std::equal(grpprl.begin(), grpprl.end(), last_grpprl_.begin(), last_grpprl_.end())) {
    last_props_ = styles_.paragraph(run.istd);
    apply_paragraph_sprms(grpprl, word97_, &last_props_);
    has_last_ = true;
    last_istd_ = run.istd;
    last_grpprl_.assign(grpprl.begin(), grpprl.end());
    const unsigned char *anld = last_props_.anld.data();
    const bool in_grpprl = !grpprl.empty() && anld >= grpprl.data() &&
                           anld < grpprl.data() + grpprl.size();
    last_anld_ = in_grpprl ? static_cast<size_t>(anld - grpprl.data()) : SIZE_MAX;
  }
  *props = last_props_;
  // A number format read from the sprms lies in this run's bytes.
  if (last_anld_ != SIZE_MAX) props->anld = grpprl.subspan(last_anld_, last_props_.anld.size());
}

bool paragraph_marks::mark(const paragraph &p, text_edit *edit) {
  paragraph_props props;
  read_properties(p.run, &props);
  // Numbering kept the Word 6/95 way sees every paragraph: one without a
  // number ends a numbered list, an empty one with a number counts.
  list_label label;
  bool listed = old_lists_.next_label(p.cp_start, autonumber_level(props, word97_, word6_list_),
                                      props.anld, &label);
  const int depth = table_depth(props);
  // A paragraph outside tables that is its mark alone needs none: empty
  // paragraphs change nothing.
  if (depth == 0 && p.cp_end - p.cp_start < 2) return false;
  if (props.ilfo > 0 && (props.ilfo != WORD6_LIST || !word6_list_))
    listed = lists_.next_label(props.ilfo, props.ilvl, &label);
  *edit = text_edit();
  edit->cp = p.cp_start;
  if (depth > 0) {
    if (!bare_cell_end(p, props, depth)) edit->text = table_mark(p.run, props, depth);
    // A cell holds lines of text: an item there keeps its label in front
    // of its words, and counts in its list.
    if (listed && !label.text.empty() && !props.row_end) edit->text += clean_label(label.text) + u" ";
    return !edit->text.empty();
  }
  marking m = mark_paragraph(props, styles_.heading_level(props), styles_.lists_headings(props.istd),
                             listed ? &label : nullptr);
  // A paragraph the properties say nothing about needs no mark.
  if (m.mark.size() == 2 && m.prefix.empty()) return false;
  edit->text = m.mark + m.prefix;
  return true;
}

bool paragraph_marks::bare_cell_end(const paragraph &p, const paragraph_props &props, int depth) {
  const int cell_mark = 7;
  return depth == 1 && !props.row_end && p.cp_end - p.cp_start >= 2 &&
         runs_.char_before(p.run.fc_end, p.wide) == cell_mark;
}

std::u16string paragraph_marks::table_mark(const paragraph_run &run, const paragraph_props &props,
                                           int depth) {
  std::u16string m;
  m.push_back(mark_delimiter);
  m += u"T";
  m.push_back(static_cast<char16_t>(u'0' + std::min(depth, 9)));
  const bool inner = depth > 1;
  if (inner && props.inner_cell_end) m += u"c";
  if (inner ? props.inner_row_end : props.row_end) {
    // Most rows of a table have the sprms of the row before them, or of
    // one of a few rows before them: their mark is made once.
    const std::span<const unsigned char> grpprl = run.grpprl;
    const int slot = std::min(depth, 9) - 1;
    if (slot != last_row_slot_ ||
        !std::equal(grpprl.begin(), grpprl.end(), last_row_grpprl_.begin(), last_row_grpprl_.end())) {
      read_row(grpprl, slot);
      last_row_slot_ = slot;
      last_row_grpprl_.assign(grpprl.begin(), grpprl.end());
    }
    m += last_row_part_;
  }
  m.push_back(mark_delimiter);
  return m;
}

void paragraph_marks::read_row(std::span<const unsigned char> grpprl, int slot) {
  table_row_props &row = last_rows_[slot];
  for (const defined_row &d : defined_rows_) {
    if (!d.grpprl.empty() && std::equal(grpprl.begin(), grpprl.end(), d.grpprl.begin(), d.grpprl.end())) {
      row = d.row;
      last_row_part_ = d.part;
      return;
    }
  }
  // A row end without a cell definition of its own has the cells of the
  // row before it at its depth.
  table_row_props read;
  apply_table_sprms(grpprl, word97_, &read);
  if (read.bounds.empty()) {
    row.header = read.header;
    last_row_part_ = row_part(row);
    return;
  }
  row = std::move(read);
  last_row_part_ = row_part(row);
  defined_row &d = defined_rows_[next_defined_];
  next_defined_ = (next_defined_ + 1) % defined_rows_.size();
  d.grpprl.assign(grpprl.begin(), grpprl.end());
  d.row = row;
  d.part = last_row_part_;
}

bool paragraph_marks::next(text_edit *edit) {
  for (paragraph p; next_paragraph(&p);)
    if (mark(p, edit)) return true;
  return false;
}
