/*
 * Assembles each Markdown block in a reused string, putting the pending list marker or the item's
 * indentation before every line. add_lines copies unchanged runs whole and sends other lines
 * through add_line, while open_item and set_indent set the prefixes that later lines take.
 */
#include "markdown/markdown_blocks.h"

#include <cstring>

#include "markdown/markdown_chars.h"
#include "util/write_text.h"

void block_writer::begin() {
  text_.clear();
  // Only end counts blocks, so the first block gets no empty line before it and flushes do not
  // count.
  if (blocks_ > 0) text_.push_back('\n');
}

void block_writer::add_line(const char *s, std::size_t length, long backslash_at) {
  const std::string &prefix = first_.empty() ? indent_ : first_;
  std::size_t keep = prefix.size();
  // Example: the prefix "- " before an empty line becomes "-", so the line carries no trailing
  // space.
  if (length == 0)
    while (keep > 0 && prefix[keep - 1] == ' ') --keep;
  text_.append(prefix, 0, keep);
  // Example: "1. x" with backslash_at 1 gives "1\. x" after the prefix.
  if (backslash_at >= 0) {
    text_.append(s, static_cast<std::size_t>(backslash_at));
    text_.push_back('\\');
    s += backslash_at;
    length -= static_cast<std::size_t>(backslash_at);
  }
  text_.append(s, length);
  text_.push_back('\n');
  first_.clear();
}

void block_writer::add_lines(const std::string &text, bool line_rules) {
  const char *p = text.data();
  const char *end = p + text.size();
  while (p < end) {
    if (first_.empty() && indent_.empty()) p = add_plain_lines(p, end, line_rules);
    if (p >= end) break;
    while (p < end && *p == ' ') ++p;
    const char *line_end = static_cast<const char *>(std::memchr(p, '\n', end - p));
    if (line_end == nullptr) line_end = end;
    std::size_t length = static_cast<std::size_t>(line_end - p);
    add_line(p, length, line_rules ? line_start_escape(p, length) : -1);
    p = line_end + 1;
  }
}

const char *block_writer::add_plain_lines(const char *p, const char *end, bool line_rules) {
  const char *start = p;
  // The run stops at a line starting with a space, whose spaces must be stripped, or at one
  // needing an escape.
  while (p < end && *p != ' ') {
    const char *line_end = static_cast<const char *>(std::memchr(p, '\n', end - p));
    if (line_end == nullptr) line_end = end;
    if (line_rules && line_start_escape(p, static_cast<std::size_t>(line_end - p)) >= 0) break;
    p = line_end + 1;
  }
  if (p > end) {  // the last line, which has no line feed of its own
    text_.append(start, end);
    text_.push_back('\n');
    return end;
  }
  text_.append(start, p);
  return p;
}

void block_writer::flush(FILE *out) {
  write_text(text_, out);
  text_.clear();
}

void block_writer::end(FILE *out) {
  write_text(text_, out);
  ++blocks_;
}

void block_writer::open_item(const std::string &container, const std::string &marker) {
  // For nested items, first_ "- " with container "  " and marker "1. " gives "- 1. ", and the
  // indentation becomes five spaces.
  if (first_.empty()) first_ = container;
  first_ += marker;
  indent_ = container;
  indent_.append(marker.size(), ' ');
}

void block_writer::close_empty_item(FILE *out) {
  if (first_.empty()) return;
  begin();
  add_line("", 0);
  end(out);
}
