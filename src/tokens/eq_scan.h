// The scans that find the arithmetic written as ordinary text next to an
// equation field: a tail at the beginning of the text that follows a field,
// and a head at the end of the text that precedes one.
#pragma once

// The length of the arithmetic at the beginning of s: any number of groups
// of optional whitespace, an operator (+ - * / =), optional whitespace and an
// operand, which runs to the next whitespace outside parentheses or to the
// end of s. The whitespace after the last operand is not included; 0 when s
// does not begin (after whitespace) with an operator.
long eq_tail_end(const char *s);

// Where the arithmetic at the end of s (n characters long) begins: the index
// of the whitespace that precedes its first operand, or 0 when the operands
// reach back to the start of s. n - 1 (also -1 for an empty s) when s does
// not end, after whitespace, with an operator.
long eq_head_start(const char *s, long n);
