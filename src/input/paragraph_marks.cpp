#include "input/paragraph_marks.h"

#include <algorithm>

#include "input/autonumbering.h"

namespace {

// A paragraph of the main text and the run that holds its properties.
struct paragraph {
  uint32_t cp_start;
  uint32_t cp_end;
  const paragraph_run *run;
};

// The paragraphs of the main text in order, found from where the runs end.
std::vector<paragraph> find_paragraphs(const std::vector<paragraph_run> &runs,
                                       const std::vector<text_piece> &pieces,
                                       uint32_t text_end) {
  std::vector<paragraph> found;
  uint32_t start = 0;
  for (const text_piece &piece : pieces) {
    if (piece.cp_start >= text_end) break;
    uint64_t width = piece.wide ? 2 : 1;
    uint64_t fc_first = piece.offset;
    uint64_t fc_last = fc_first + (uint64_t{piece.cp_end} - piece.cp_start) * width;
    // Runs that end inside this piece, after its first character.
    auto it = std::upper_bound(runs.begin(), runs.end(), fc_first,
                               [](uint64_t fc, const paragraph_run &r) { return fc < r.fc_end; });
    for (; it != runs.end() && it->fc_end <= fc_last; ++it) {
      uint64_t cp_end = piece.cp_start + (it->fc_end - fc_first) / width;
      if (cp_end <= start) continue;
      found.push_back({start, static_cast<uint32_t>(cp_end), &*it});
      start = static_cast<uint32_t>(cp_end);
      if (start >= text_end) return found;
    }
  }
  return found;
}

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
// (0 for none), an item of an automatic list when label is not null.
marking mark_paragraph(const paragraph_props &props, int heading, const list_label *label) {
  marking m;
  m.mark.push_back(mark_delimiter);
  if (heading > 0) {
    m.mark += u"H";
    m.mark.push_back(static_cast<char16_t>(u'0' + heading));
    if (label != nullptr && !label->text.empty()) m.prefix = clean_label(label->text) + u" ";
  }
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

// Puts label, as text and a space, in front of the paragraph at cp.
void add_label_text(uint32_t cp, const list_label &label, std::vector<text_edit> *edits) {
  text_edit edit;
  edit.cp = cp;
  edit.text = clean_label(label.text) + u" ";
  edits->push_back(std::move(edit));
}

}  // namespace

std::vector<text_edit> paragraph_marks(const std::vector<paragraph_run> &runs,
                                       const std::vector<text_piece> &pieces, uint32_t text_end,
                                       const style_sheet &styles, const numbering_tables &numbering,
                                       const std::vector<glyph_set> &font_sets, bool word97) {
  std::vector<text_edit> edits;
  list_numbering lists(numbering.lists, font_sets);
  autonumbering old_lists(numbering.sections, font_sets, word97);
  const bool word6_list = numbering.lists.overrides.size() < WORD6_LIST;
  for (const paragraph &p : find_paragraphs(runs, pieces, text_end)) {
    paragraph_props props = styles.paragraph(p.run->istd);
    apply_paragraph_sprms(p.run->grpprl, word97, &props);
    // Numbering kept the Word 6/95 way sees every paragraph: one without a
    // number ends a numbered list, an empty one with a number counts.
    list_label label;
    bool listed = old_lists.next_label(p.cp_start, autonumber_level(props, word97, word6_list),
                                       props.anld, &label);
    // A paragraph that is its mark alone needs none: empty paragraphs change
    // nothing, and the mark of a row end whose table flag is lost would
    // part it from the cell mark before it.
    if (p.cp_end - p.cp_start < 2) continue;
    if (props.ilfo > 0 && (props.ilfo != WORD6_LIST || !word6_list))
      listed = lists.next_label(props.ilfo, props.ilvl, &label);
    if (props.in_table) {
      // A cell holds lines of text: an item there keeps its label in front
      // of its words, and counts in its list.
      if (listed && !label.text.empty()) add_label_text(p.cp_start, label, &edits);
      continue;
    }
    marking m = mark_paragraph(props, styles.heading_level(props), listed ? &label : nullptr);
    // A paragraph the properties say nothing about needs no mark.
    if (m.mark.size() == 2 && m.prefix.empty()) continue;
    text_edit edit;
    edit.cp = p.cp_start;
    edit.text = m.mark + m.prefix;
    edits.push_back(std::move(edit));
  }
  return edits;
}
