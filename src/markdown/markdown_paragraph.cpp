#include "markdown/markdown_paragraph.h"

#include <algorithm>
#include <climits>

#include "markdown/markdown_chars.h"
#include "markdown/markdown_notes.h"
#include "markdown/markdown_state.h"
#include "util/fill.h"

namespace {

// A line break written where the text has one: a backslash at the line end.
constexpr char_subst break_chars[1] = {
    {0x0A, "\\\n"},
};
constinit const subst_map break_map(break_chars, 1);

// Stands for a space inside inline math, so that filling keeps the math on
// one line (filling breaks only at spaces and line feeds).
const char math_space = '\x01';

// The deepest ATX heading.
const int max_heading = 6;

// text without the spaces and line feeds at both ends.
void trim(std::string *text) {
  std::size_t end = text->find_last_not_of(" \n");
  if (end == std::string::npos) {
    text->clear();
    return;
  }
  text->erase(end + 1);
  text->erase(0, text->find_first_not_of(" \n"));
}

// Appends text escaped for the open paragraph: also for a heading when the
// paragraph is one.
void add_escaped_text(markdown_state *s, const char *text) {
  if (s->heading == 0) {
    translate_into(&s->paragraph, text, markdown_char_map);
    return;
  }
  s->filled.clear();
  translate_into(&s->filled, text, markdown_char_map);
  rewrite_into(&s->paragraph, s->filled.c_str(), markdown_heading_map);
}

// Appends the run's text escaped, as the text of a link when one waits for
// it.
void add_escaped(markdown_state *s, const char *text) {
  if (s->link.empty()) {
    add_escaped_text(s, text);
    return;
  }
  append_bracketed(&s->paragraph, "[");
  add_escaped_text(s, text);
  s->paragraph.append("](").append(s->link).push_back(')');
  s->link.clear();
}

// The paragraph's lines: broken at the width (less the indentation) with
// a backslash at the end of each line that a line break ends; one line
// per line break when the width is 0.
void break_lines(markdown_state *s, int width) {
  s->filled.clear();
  if (width == 0) {
    rewrite_into(&s->filled, s->paragraph.c_str(), break_map);
  } else {
    int room = std::max(1, width - static_cast<int>(s->writer.indent().size()));
    fill_into(&s->filled, s->paragraph, "\n", "\\\n", room, 0);
  }
  if (s->has_math) std::replace(s->filled.begin(), s->filled.end(), math_space, ' ');
}

// Writes the open paragraph's text as a heading line: its words on one
// line, a line break written as a space.
void write_heading(markdown_state *s) {
  s->filled.assign(static_cast<std::size_t>(std::min(s->heading, max_heading)), '#');
  s->filled.push_back(' ');
  fill_into(&s->filled, s->paragraph, "\n", " ", INT_MAX, 0);
  if (s->has_math) std::replace(s->filled.begin(), s->filled.end(), math_space, ' ');
  s->writer.add_line(s->filled.data(), s->filled.size());
}

}  // namespace

void flush_paragraph(markdown_state *s, const output_format *format, FILE *out) {
  trim(&s->paragraph);
  if (s->paragraph.empty()) return;
  s->writer.begin();
  if (s->heading != 0) {
    write_heading(s);
  } else {
    break_lines(s, format->width);
    s->writer.add_lines(s->filled, true);
  }
  s->writer.end(out);
  s->paragraph.clear();
  s->has_math = false;
}

void flush_label(markdown_state *s, const output_format *format, FILE *out) {
  if (s->label.empty()) return;
  translate_into(&s->paragraph, s->label.c_str(), markdown_char_map);
  s->label.clear();
  flush_paragraph(s, format, out);
}

void settle_text(markdown_state *s, const output_format *format, FILE *out) {
  flush_paragraph(s, format, out);
  flush_label(s, format, out);
}

void settle_pending(markdown_state *s, const output_format *format, FILE *out) {
  settle_text(s, format, out);
  if (s->waiting_references.empty()) return;
  s->paragraph.swap(s->waiting_references);
  flush_paragraph(s, format, out);
  s->waiting_references.clear();
}

void add_inline_math(markdown_state *s, const std::string &math) {
  s->paragraph += " $";
  std::size_t start = s->paragraph.size();
  s->paragraph += math;
  std::replace(s->paragraph.begin() + static_cast<long>(start), s->paragraph.end(), ' ', math_space);
  s->paragraph += "$ ";
  s->has_math = true;
}

void markdown_paragraph_start(const token *t, const output_format *format, FILE *out,
                              void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  if (t->note > 0) open_note_text(s, t->note, format, out);
  const char *text = t->text ? t->text : "";
  // An empty run leaves a pending item for the next paragraph.
  if (*text == '\0' && s->item_pending) return;
  heading_decision d;
  decide_paragraph(s, t, text, &d);
  s->in_paragraph = 1;
  if (!s->paragraph.empty()) {
    add_escaped(s, text);
    return;
  }
  s->heading = heading_rank(d);
  if (!s->label.empty()) {
    translate_into(&s->paragraph, s->label.c_str(), markdown_char_map);
    s->paragraph.push_back(' ');
    s->label.clear();
  }
  append_bracketed(&s->paragraph, s->waiting_references);
  s->waiting_references.clear();
  add_escaped(s, text);
}

void markdown_group_heading(const token *t, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  settle_pending(s, format, out);
  close_note_text(s, out);
  s->heading = group_heading_level + 1;
  add_escaped(s, t->text ? t->text : "");
  flush_paragraph(s, format, out);
  s->heading = 0;
}

void markdown_paragraph_end(const token *, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  flush_paragraph(s, format, out);
  s->in_paragraph = 0;
  s->heading = 0;
  s->link.clear();
}
