#include "html/html_lists.h"

#include <cstring>

#include "html/html_state.h"

const list_tag list_tags[list_tags_count] = {
    {"listAlpha", "<OL TYPE=\"A\">", "</OL>"},
    {"listalpha", "<OL TYPE=\"a\">", "</OL>"},
    {"enumerate", "<OL>", "</OL>"},
    {"itemize", "<UL>", "</UL>"},
    {"labelled", "<OL STYLE=\"list-style-type: none\">", "</OL>"},
};

namespace {

// The bulleted list, used for kinds that are not in the table.
const list_tag &bulleted = list_tags[3];

// The row for kind (null: no kind); none when the kind is unknown.
const list_tag *find_list_tag(const char *kind) {
  if (!kind) return nullptr;
  for (const list_tag &row : list_tags)
    if (std::strcmp(row.kind, kind) == 0) return &row;
  return nullptr;
}

// The row for the token's kind; an unknown kind is reported and bulleted.
const list_tag &list_tag_for(const token *t) {
  if (const list_tag *row = find_list_tag(t->text)) return *row;
  std::fprintf(stderr, "Unknown list type %s treated as bulleted list\n", t->text ? t->text : "");
  return bulleted;
}

}  // namespace

void html_list_start(const token *t, const output_format *, FILE *out, void *state) {
  open_list(&static_cast<html_state *>(state)->shared, t);
  std::fprintf(out, "\n%s\n", list_tag_for(t).opening);
}

void html_list_end(const token *t, const output_format *, FILE *out, void *state) {
  close_list(&static_cast<html_state *>(state)->shared);
  std::fprintf(out, "\n%s\n", list_tag_for(t).closing);
}

void html_item_start(const token *t, const output_format *, FILE *, void *state) {
  start_item(&static_cast<html_state *>(state)->shared, t);
}
