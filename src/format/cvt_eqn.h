// Conversion of Word equation text (the part of an eq field instruction
// after its keyword) into LaTeX mathematics.
#pragma once

#include <string>

// An equation converter: appends to *out the conversion of the text in
// [start, end) of a NUL-terminated instruction, multiline 1 when the
// instruction holds a newline.
using eqn_converter = void (*)(std::string *out, const char *start, const char *end,
                               int multiline);

// Deepest nesting of converted arguments: a conversion at a deeper level
// writes its text escaped instead of converting it.
const int max_eqn_depth = 64;

// Appends the LaTeX math-mode text of the equation in [start, end), as an
// eqn_converter. Word's commands \b, \l, \o, \r and \f (any letter case)
// become LaTeX constructs; other commands are shown in typewriter type with
// their arguments converted. Document characters that are special to TeX
// are escaped, so no document text forms a control sequence. A backslash at
// the end of the text is reported on stderr and ends the conversion. A
// command with no "(" anywhere after its name is shown in typewriter type
// by its name alone, and conversion goes on after the name.
void cvt_eqn(std::string *out, const char *start, const char *end, int multiline);
