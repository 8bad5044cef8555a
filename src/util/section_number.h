// Recognition of numbered headings («2.1 Results») against the numbers
// seen so far.
#pragma once

// Heading counters: the level the first component of a number stands for,
// and one counter per level 0..3 (-1: not numbered yet).
struct section_counters {
  int level;
  int counters[4];
};

// The heading level (0..3) of the number at the start of text, or -1 when
// text does not start with a number that continues the counters (a first
// number above 100, a skipped number, or a component too long for an int).
// Updates the counters; those changed by earlier components stay changed
// when a later one makes the result -1. When end is given and the result is
// not -1, *end receives the position just after the number (and after its
// trailing '.').
int parse_section_number(const char *text, section_counters *record, const char **end);
