// Links from HYPERLINK fields, for the back-ends that write links: which
// instruction names which target, and which targets may become links.
#pragma once

#include <string>

#include "tokens/token.h"
#include "util/translate.h"

// When instruction is a HYPERLINK field instruction (the keyword in any
// letter case, after optional spaces) whose target is a web or mail
// address, one that begins with "http:", "https:" or "mailto:" in any
// letter case, sets *target to that address as it stands in the
// instruction (unescaped) and returns true. The target is the first
// argument after the keyword, in double quotes or up to the next space; a
// switch there (a backslash: a place in the document) is no target. Any
// other instruction or target (javascript:, file:, a bare file name)
// returns false: its result stays plain text.
bool link_target(const char *instruction, std::string *target);

// The field handlers' part of a link: when t is a field that has a result
// (its cols set) and its instruction names a link target, sets *link to
// the target written through escape and returns true; the result that
// follows as the next run is the link's text. Otherwise leaves *link alone
// and returns false.
bool take_link(const token *t, const subst_map &escape, std::string *link);
