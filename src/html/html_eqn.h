// Equation fields rendered for an HTML page: the page has no mathematical
// markup, so an equation becomes readable text with TeX-like notation. The
// only command understood is the fraction; every other command is shown in
// typewriter type followed by its converted argument text.
#pragma once

#include <string>

// Appends to *out the conversion of the equation text in [start, end),
// which lies inside a NUL-terminated instruction (argument scanning may
// look on up to that NUL). multiline is 1 when the instruction holds a newline: relations then
// become alignment points and newlines end rows. Nothing in the result is
// markup except the "<TT>" and "</TT>" tags the converter adds itself.
// The fraction is «\F(a,b)» with a capital F only; a «\F» not followed by
// "(", or whose first argument runs to the end of the text, is shown like
// any other command. Arguments nest at most max_eqn_depth levels deep
// (this call is level 1); a deeper argument is written unconverted, with
// "&", "<" and ">" as entities.
void html_cvt_eqn(std::string *out, const char *start, const char *end, int multiline);
