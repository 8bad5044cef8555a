#include "api/convert.h"

#include <memory>

#include "tokens/token_reader.h"

void convert_stream(std::istream &in, FILE *out, const output_format &format,
                    bool group_headings, bool marks) {
  token_reader reader(in, marks);
  reader.group_headings = group_headings;
  reader.raw_queue.append(new_token(TOK_DOCUMENT, 0, "Converted by quillo"));
  // The state is released also when memory runs out on the way.
  std::unique_ptr<void, void (*)(void *)> state(format.begin(), format.finish);
  // Once a write has failed, nothing more of the document is converted.
  while (!std::ferror(out)) {
    token *t = get_token(&reader);
    if (t == nullptr) break;
    const handler_pair &pair = format.handlers[t->type];
    (t->end ? pair.on_end : pair.on_start)(t, &format, out, state.get());
    release_token(t);
  }
}
