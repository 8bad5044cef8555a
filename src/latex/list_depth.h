// How deep LaTeX lets lists nest: four itemize and four enumerate levels
// (lettered lists are enumerates), six lists in all. A list deeper than
// that opens no environment of its own: its items join the deepest list
// that did open, so that the output still compiles.
#pragma once

#include <vector>

class list_depth {
 public:
  // Records a list of the given environment ("itemize", "enumerate",
  // "listalpha"); true when it opens an environment.
  bool open(const char *environment);
  // Forgets the innermost list recorded; true when it had opened an
  // environment. Without a list recorded: false.
  bool close();

 private:
  enum kind : char { NOT_OPENED, ITEMIZE, ENUMERATE };
  std::vector<kind> lists_;  // every list recorded, innermost last
  int itemize_ = 0;          // itemize environments open
  int enumerate_ = 0;        // enumerate environments open
};
