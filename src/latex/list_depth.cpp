/*
 * Tracks list nesting against LaTeX's limits; each open pushes one entry, even when refused, so
 * each close pops its own list.
 */
#include "latex/list_depth.h"

#include <cstring>

namespace {

const int max_of_a_kind = 4;
const int max_in_all = 6;

}  // namespace

bool list_depth::open(const char *environment) {
  const bool itemize = std::strcmp(environment, "itemize") == 0;
  int &of_kind = itemize ? itemize_ : enumerate_;
  // With three of each kind open, a seventh list is refused even below four of its kind.
  if (of_kind >= max_of_a_kind || itemize_ + enumerate_ >= max_in_all) {
    lists_.push_back(NOT_OPENED);
    return false;
  }
  ++of_kind;
  lists_.push_back(itemize ? ITEMIZE : ENUMERATE);
  return true;
}

bool list_depth::close() {
  if (lists_.empty()) return false;
  kind k = lists_.back();
  lists_.pop_back();
  if (k == ITEMIZE) --itemize_;
  if (k == ENUMERATE) --enumerate_;
  return k != NOT_OPENED;
}
