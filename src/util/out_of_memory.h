// The one way the program ends for want of memory.
#pragma once

// The message for memory that runs out where no message of its own is
// documented, a failed new among them.
extern const char out_of_memory_message[];

// Writes message to the standard error stream and ends the program with
// exit status 2, the status that says memory ran out.
[[noreturn]] void out_of_memory(const char *message);

// Makes a failed new (which would otherwise throw std::bad_alloc) end the
// program through out_of_memory with out_of_memory_message.
void end_on_failed_new();
