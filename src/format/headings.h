// Heading recognition shared by the LaTeX and HTML back-ends.
//
// Both back-ends keep the same four fields in their per-conversion state
// (markup_state) and make the same decision for every non-empty paragraph:
// does it consume a pending table-of-contents entry, start a list item,
// open an appendix or a bibliography, or is it a numbered heading? The
// decision and its effect on the counters live here, once; each back-end
// turns a heading_decision into its own markup (sectioning commands for
// LaTeX, element names for HTML).
//
// Use from a paragraph start handler, with T the paragraph's text:
//
//   heading_decision d;
//   decide_heading(&state->shared, T, &d);
//   switch (d.kind) { ... }      // d.level, d.number, d.entry, d.rest
//
// decide_heading consumes a pending entry (moves it into d.entry, which d
// releases when it goes out of scope) and clears item_pending exactly as
// a paragraph does.
#pragma once

#include <string>
#include <vector>

#include "format/run_spacing.h"
#include "tokens/token.h"
#include "util/text_util.h"

// The fields of the per-conversion state that heading recognition and the
// field instruction handlers share. Embedded in latex_state and html_state.
struct markup_state {
  markup_state() = default;
  markup_state(const markup_state &) = delete;
  markup_state &operator=(const markup_state &) = delete;
  // Releases a pending entry.
  ~markup_state();

  // Replaces the pending entry by entry (C allocator, ownership passes to
  // the state); a previous entry is released. Null clears it.
  void set_toc_entry(char *entry);

  char *toc_entry = nullptr;  // pending table-of-contents entry (owned), or none
  section_counters headings = {1, {-1, -1, -1, -1}};  // base level and counters
  int in_paragraph = 0;       // 1 from a paragraph start until its end
  int item_pending = 0;       // 1 after a list item start until a paragraph takes it
  std::vector<bool> labelled; // for each open list, innermost last: its items keep their labels
  std::string item_label;     // the label of the pending item when its list keeps labels
  run_spacing spacing;        // the space between the runs of the open paragraph
};

// Keeps track of the open lists: call at a TOK_LIST start and end.
void open_list(markup_state *state, const token *t);
void close_list(markup_state *state);
// At a TOK_ITEM start: the item is pending, with its label when its list
// keeps labels.
void start_item(markup_state *state, const token *t);

// Level names by index: 0 "chapter", 1 "section", 2 "subsection",
// 3 "subsubsection".
extern const char *const level_names[4];

// The level of a group heading (TOK_GROUP): a section, written unnumbered
// so that the document's own heading numbers are not disturbed.
constexpr int group_heading_level = 1;

// What a paragraph turned out to be.
enum heading_kind {
  HEADING_NONE = 0,      // plain paragraph (also: a pending entry that did not match)
  HEADING_TOC_EQUAL,     // the pending entry equals the paragraph; level = headings.level
  HEADING_TOC_TAIL,      // the pending entry ends with the paragraph; level i, number n
  HEADING_ITEM,          // the paragraph starts a list item
  HEADING_APPENDIX,      // "Appendix"; level is the new base level
  HEADING_BIBLIOGRAPHY,  // "Bibliography"; level is the new base level
  HEADING_NUMBERED,      // numbered heading of level; rest is the text after the number
  HEADING_DOCUMENT,      // a heading the document itself marks; level 1 to 9
};

// The decision for one paragraph. Owns entry.
struct heading_decision {
  heading_decision() = default;
  heading_decision(const heading_decision &) = delete;
  heading_decision &operator=(const heading_decision &) = delete;
  ~heading_decision();

  int kind = HEADING_NONE;
  int level = 0;     // index into level_names for every kind but NONE, ITEM
                     // and DOCUMENT (whose level is the heading level, 1 to 9)
  int number = -1;   // TOC_TAIL: the entry's heading number, -1 when it has none
  char *entry = nullptr;      // the consumed pending entry (owned); none when there was none
  std::string label;          // ITEM: the label the output keeps; empty for none
  const char *rest = nullptr; // position in the paragraph text where its words
                              // start: after the number and white space for
                              // NUMBERED, the text itself otherwise
};

// The rank of a decided paragraph as a heading: 1 (level index 0, chapter)
// to 4 (subsubsection) for a pending entry that it matched, an appendix or
// a numbered heading; the document's own level, 1 to 9, for a heading the
// document marks; 0 for a plain paragraph, a list item or a bibliography,
// which are not headings.
int heading_rank(const heading_decision &d);

// Decides what the paragraph text (non-null; the caller decides what an
// empty paragraph does) is, updating state: a pending entry is always
// consumed into d->entry; the counters and base level change as the kind
// requires; item_pending becomes 0 unless an entry was pending. At most one
// of: pending entry, list item, short paragraph (at most 69 characters:
// Appendix, Bibliography, numbered heading) applies, in that order.
void decide_heading(markup_state *state, const char *text, heading_decision *d);

// The same for the paragraph run t with text (t's text, or "" for none): a
// paragraph's first run that the document marks as a heading is
// HEADING_DOCUMENT (a pending entry and item are consumed); a first run
// whose text decides (text_decides) is decided by its text. Any other run
// (a field's result, a run after a field, or a paragraph of a document
// whose properties say it is no heading) is HEADING_ITEM when an item is
// pending (which it takes), else HEADING_NONE, and a pending entry waits.
void decide_paragraph(markup_state *state, const token *t, const char *text, heading_decision *d);

// The heading number read from the characters in [from, to) of a
// table-of-contents entry: a decimal number or a capital letter (A = 1)
// followed by white space; -1 otherwise, and when from is at or beyond to.
// The character at to (inside the entry or its NUL) may be read as the one
// following a number or letter; nothing beyond it is.
int entry_number(const char *from, const char *to);
