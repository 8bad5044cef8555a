#include "input/word/paragraph_marks.h"

#include <algorithm>
#include <utility>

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
  // A paragraph that is its mark alone needs none: empty paragraphs change
  // nothing, and the mark of a row end whose table flag is lost would
  // part it from the cell mark before it.
  if (p.cp_end - p.cp_start < 2) return false;
  if (props.ilfo > 0 && (props.ilfo != WORD6_LIST || !word6_list_))
    listed = lists_.next_label(props.ilfo, props.ilvl, &label);
  *edit = text_edit();
  edit->cp = p.cp_start;
  if (props.in_table) {
    // A cell holds lines of text: an item there keeps its label in front
    // of its words, and counts in its list.
    if (!listed || label.text.empty()) return false;
    edit->text = clean_label(label.text) + u" ";
    return true;
  }
  marking m = mark_paragraph(props, styles_.heading_level(props), styles_.lists_headings(props.istd),
                             listed ? &label : nullptr);
  // A paragraph the properties say nothing about needs no mark.
  if (m.mark.size() == 2 && m.prefix.empty()) return false;
  edit->text = m.mark + m.prefix;
  return true;
}

bool paragraph_marks::next(text_edit *edit) {
  for (paragraph p; next_paragraph(&p);)
    if (mark(p, edit)) return true;
  return false;
}
