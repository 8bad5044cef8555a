// The stories that a reading of the whole document adds after the body and
// the notes: the headers and footers (each distinct text once), the text
// boxes and the comments. Each group that holds text is opened by a heading
// in the character stream: the group mark, the group's title and a
// paragraph mark.
#pragma once

#include <vector>

#include "input/container/compound_stream.h"
#include "input/word/piece_table.h"
#include "input/word/text_runs.h"
#include "input/word/word_fib.h"

// The character that opens a group heading. A reader that delivers group
// headings delivers it nowhere else.
constexpr char group_mark = 0x1D;

// Appends to *out the runs of each group that holds text, after the runs of
// its heading. The header stories are told apart by their boundaries in
// table_stream; stories that the pieces do not cover, or whose runs would
// leave document, are left out.
void append_story_groups(const word_fib &fib, const std::vector<text_piece> &pieces,
                         const compound_stream &document, const compound_stream &table_stream,
                         std::vector<text_run> *out);
