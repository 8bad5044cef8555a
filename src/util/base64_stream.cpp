#include "util/base64_stream.h"

#include <sys/types.h>

#include <new>

namespace {

const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The bytes of a group of three not yet encoded, and where the encoding goes.
struct base64_state {
  std::FILE *out;
  unsigned char group[3];
  int held = 0;  // bytes of group taken
};

// Writes the group of state, held bytes (1 to 3) of it, padded to four digits.
bool put_group(base64_state *state) {
  const unsigned char *g = state->group;
  const unsigned bits = (g[0] << 16) | ((state->held > 1 ? g[1] : 0) << 8) | (state->held > 2 ? g[2] : 0);
  char text[4];
  for (int i = 0; i < 4; ++i) text[i] = i <= state->held ? digits[(bits >> (18 - 6 * i)) & 63] : '=';
  state->held = 0;
  return std::fwrite(text, 1, 4, state->out) == 4;
}

ssize_t write_base64(void *cookie, const char *bytes, size_t length) {
  base64_state *state = static_cast<base64_state *>(cookie);
  for (size_t i = 0; i < length; ++i) {
    state->group[state->held++] = static_cast<unsigned char>(bytes[i]);
    if (state->held == 3 && !put_group(state)) return -1;
  }
  return static_cast<ssize_t>(length);
}

int close_base64(void *cookie) {
  base64_state *state = static_cast<base64_state *>(cookie);
  const bool ok = state->held == 0 || put_group(state);
  delete state;
  return ok ? 0 : -1;
}

}  // namespace

std::FILE *open_base64(std::FILE *out) {
  base64_state *state = new (std::nothrow) base64_state{out, {0, 0, 0}, 0};
  if (state == nullptr) return nullptr;
  cookie_io_functions_t functions = {nullptr, write_base64, nullptr, close_base64};
  std::FILE *stream = fopencookie(state, "w", functions);
  if (stream == nullptr) delete state;
  return stream;
}
