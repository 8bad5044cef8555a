// Date spelling for the headers that the LaTeX and HTML back-ends write.
#pragma once

#include <cstdio>
#include <ctime>

// Turns a time value (read in the machine's local time zone) into a newly
// allocated NUL-terminated string (C allocator) that the caller releases
// with free; none when memory runs out.
using date_function = char *(*)(std::time_t t);

// "3rd March, 1998"
char *uk_date(std::time_t t);
// "March 3rd, 1998"
char *us_date(std::time_t t);
// "3. Maerz 1998"
char *de_date(std::time_t t);

// The modification time of the file behind out, stored in *when; 0 (and
// *when unchanged) when the file system cannot tell.
int output_file_time(FILE *out, std::time_t *when);
