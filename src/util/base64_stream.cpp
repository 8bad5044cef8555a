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

// The four digits of the held bytes (1 to 3) of group, padded, at text.
void encode_group(const unsigned char *group, int held, char *text) {
  const unsigned bits =
      (group[0] << 16) | ((held > 1 ? group[1] : 0) << 8) | (held > 2 ? group[2] : 0);
  for (int i = 0; i < 4; ++i) text[i] = i <= held ? digits[(bits >> (18 - 6 * i)) & 63] : '=';
}

// Encodes the bytes written to the stream, a block of digits at a time.
ssize_t write_base64(void *cookie, const char *bytes, size_t length) {
  base64_state *state = static_cast<base64_state *>(cookie);
  char text[4096];
  size_t filled = 0;
  for (size_t i = 0; i < length; ++i) {
    state->group[state->held++] = static_cast<unsigned char>(bytes[i]);
    if (state->held < 3) continue;
    encode_group(state->group, 3, text + filled);
    state->held = 0;
    filled += 4;
    if (filled < sizeof text) continue;
    if (std::fwrite(text, 1, filled, state->out) != filled) return -1;
    filled = 0;
  }
  if (filled > 0 && std::fwrite(text, 1, filled, state->out) != filled) return -1;
  return static_cast<ssize_t>(length);
}

int close_base64(void *cookie) {
  base64_state *state = static_cast<base64_state *>(cookie);
  char text[4];
  if (state->held > 0) encode_group(state->group, state->held, text);
  const bool ok = state->held == 0 || std::fwrite(text, 1, 4, state->out) == 4;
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
