// Checks made on an input document before it is converted: that it can be
// opened, and that an output name designates neither it nor another
// document.
#pragma once

#include <sys/types.h>

// Opens name, then name with ".doc" appended, then with ".DOC", for
// reading, and yields the descriptor of the first that opens, which the
// caller closes; -1 when none does. A directory does not count as opened.
// When memory for the longer names runs out it says so on the standard
// error stream and yields -1.
[[nodiscard]] int open_input(const char *name);

// Which file a descriptor has open: its device and inode.
struct file_id {
  bool known = false;    // false when the descriptor could not be examined
  bool regular = false;  // a regular file (no terminal, pipe or device)
  dev_t device = 0;
  ino_t inode = 0;
};

// The file open at fd.
file_id identify(int fd);

// 1 when name exists and designates the file id, 0 otherwise.
int names_file(const char *name, const file_id &id);

// 1 when fd has a regular file open that is the file id, 0 otherwise.
int writes_to(int fd, const file_id &id);

// 1 when name designates an existing regular file that starts as a
// document does (a compound file, ZIP, RTF or PDF), which an output must
// not replace; 0 otherwise, also when it cannot be read.
int names_document(const char *name);
