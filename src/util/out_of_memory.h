// The one way a conversion ends for want of memory: it unwinds, as a failed
// new does, to the entry point of the conversion, which reports the status.
#pragma once

#include <new>

// The message for memory that runs out where no message of its own is
// documented, a failed new among them.
extern const char out_of_memory_message[];

// Memory ran out where message (a line with its newline, static storage)
// says; what() gives the message.
class memory_exhausted : public std::bad_alloc {
 public:
  explicit memory_exhausted(const char *message) : message_(message) {}
  const char *what() const noexcept override { return message_; }

 private:
  const char *message_;
};

// Ends the conversion under way by throwing memory_exhausted with message.
[[noreturn]] void out_of_memory(const char *message);
