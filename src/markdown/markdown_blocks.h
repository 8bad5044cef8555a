// The block layer of the Markdown back-end. Every block (paragraph,
// heading, table, equation, thematic break) is written through one
// block_writer, which separates blocks by an empty line and puts in front
// of each line the indentation of the list item that the block belongs to,
// and, on the first line of an item's first block, the item's marker.
//
//   w.begin();                      // an empty line before every block but the first
//   w.add_line("text", 4);          // "<marker or indentation>text\n"
//   w.end(out);                     // the block goes to out
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class block_writer {
 public:
  // Starts a block.
  void begin();
  // Appends one line of the block: its prefix, the length characters at s
  // and a line feed. The prefix is the pending marker (for the block's first
  // line) or the indentation; before an empty line it loses its trailing
  // spaces. A backslash goes before the character at backslash_at when
  // that is not negative.
  void add_line(const char *s, std::size_t length, long backslash_at = -1);
  // Appends text's lines (split at line feeds), each without its leading
  // spaces; with line_rules, a backslash goes where the start of a line
  // would be read as a block (line_start_escape).
  void add_lines(const std::string &text, bool line_rules);
  // Writes the lines added so far to out; the block goes on, so that a
  // long block (a table) need not be held whole.
  void flush(FILE *out);
  // Writes the block to out.
  void end(FILE *out);

  // Opens a list item: from now on lines are indented to container plus
  // the marker's width, and the first line of the next block carries the
  // marker. A marker still pending from an enclosing item (this item opens
  // that item's first block) stays in front of it.
  void open_item(const std::string &container, const std::string &marker);
  // Sets the indentation for the blocks that follow (the list's container
  // when a list or a text-labelled item ends or starts).
  void set_indent(const std::string &indent) { indent_ = indent; }
  // Writes a pending marker as an empty list item of its own.
  void close_empty_item(FILE *out);

  // The content indentation of the innermost open item; "" outside lists.
  const std::string &indent() const { return indent_; }
  // Whether the next block's first line carries a list marker.
  bool marker_pending() const { return !first_.empty(); }
  // Blocks written so far.
  long blocks() const { return blocks_; }

 private:
  // Appends the lines from p (before end) that need neither a prefix nor
  // a change, as they stand and in one piece; returns the first line that
  // does (or end). Only where there is no indentation and no marker.
  const char *add_plain_lines(const char *p, const char *end, bool line_rules);

  std::string indent_;  // content indentation of the innermost open item
  std::string first_;   // prefix of the next block's first line when a marker waits for it
  long blocks_ = 0;     // blocks written so far
  std::string text_;    // the block being assembled; storage reused
};
