// Checks made on an input document before it is converted: that it can be
// opened, and that an output name does not designate it.
#pragma once

// Tries to open name, then name with ".doc" appended, then with ".DOC",
// for reading; yields the first that opens as a new string from the C
// allocator that the caller frees, or none when none does. A directory does
// not count as opened. The file is closed again at once. When memory for
// the longer names runs out it says so on the standard error stream and
// yields none.
[[nodiscard]] char *open_input(const char *name);

// 1 when both names exist and designate the same file (same device and
// inode), 0 otherwise.
int same_file(const char *a, const char *b);
