// Reads the document's text stream one character at a time and turns each
// character into plain text or one of Word's control codes.
#pragma once

#include <istream>

// The next result from input: a plain byte value 32 to 255, a control code
// (CC_FLAG | code number, see char_class.h), or -1 at the end of input or
// when no character can be read. A 7 reads one character ahead to tell a
// cell mark from a row mark; a character read ahead is kept in a one-character
// push-back shared by the whole process and returned by the next call.
int read_code(std::istream &input);

// Empties the push-back, so that the next read_code starts afresh on a new
// stream. Called whenever a token_reader is created.
void clear_pushback();
