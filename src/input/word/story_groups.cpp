#include "input/word/story_groups.h"

#include <cstring>
#include <set>
#include <string>

#include "input/base/byte_order.h"

namespace {

// The group titles, each ending its heading with a paragraph mark.
const char headers_title[] = "Headers and footers\r";
const char boxes_title[] = "Text boxes\r";
const char comments_title[] = "Comments\r";
const char mark[] = {group_mark, '\0'};

// A run that delivers text itself.
text_run literal_run(const char *text) {
  text_run run;
  run.literal = text;
  run.chars = static_cast<uint32_t>(std::strlen(text));
  return run;
}

// Stories longer than this are taken as they are, without reading them to
// compare them with others or to look for visible text.
const uint64_t compared_chars = 65536;

// The characters [from, to) of the document.
struct cp_range {
  uint64_t from;
  uint64_t to;
};

// The header stories within [base, base + count): the stretches between the
// boundaries listed in table_stream, relative to base, each without its
// last character, the guard paragraph mark that every story but an empty
// one ends with. The last boundary is not used, and the one before it marks
// the final guard, which belongs to no story. Boundaries stop at the first
// that goes backwards or leaves the header text. Without a readable list of
// boundaries the header text is one story.
std::vector<cp_range> header_stories(const word_fib &fib, const compound_stream &table_stream,
                                     uint64_t base, uint64_t count) {
  uint32_t lcb = fib.lcb_plcf_hdd;
  if (lcb < 12 || lcb % 4 != 0 || uint64_t{fib.fc_plcf_hdd} + lcb > table_stream.size())
    return {{base, base + count}};
  std::vector<unsigned char> plc(lcb);
  if (table_stream.read(fib.fc_plcf_hdd, plc.data(), lcb) != lcb) return {{base, base + count}};
  std::vector<cp_range> stories;
  size_t bounds = lcb / 4 - 1;
  uint64_t from = get_u32(plc.data());
  for (size_t i = 1; i < bounds; ++i) {
    uint64_t to = get_u32(plc.data() + 4 * i);
    if (to < from || to > count) break;
    if (to - from >= 2) stories.push_back({base + from, base + to - 1});
    from = to;
  }
  return stories;
}

// The characters of runs as 16-bit units; false when the file ends early.
bool read_units(const std::vector<text_run> &runs, const compound_stream &document,
                std::u16string *units) {
  for (const text_run &run : runs) {
    size_t width = run.wide ? 2 : 1;
    std::string bytes(size_t{run.chars} * width, '\0');
    if (document.read(run.offset, reinterpret_cast<unsigned char *>(bytes.data()), bytes.size()) !=
        bytes.size())
      return false;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.data());
    for (uint32_t i = 0; i < run.chars; ++i) units->push_back(run.wide ? get_u16(p + 2 * i) : p[i]);
  }
  return true;
}

// Whether units hold a character that shows: anything but spaces and
// Word's control characters.
bool shows_something(const std::u16string &units) {
  for (char16_t c : units)
    if (c > 0x20) return true;
  return false;
}

// One group of stories under its heading.
class story_group {
 public:
  story_group(const std::vector<text_piece> &pieces, const compound_stream &document,
              bool distinct)
      : pieces_(pieces), document_(document), distinct_(distinct) {}

  // Adds the story [range.from, range.to) unless it shows nothing, or,
  // in a group of distinct stories, repeats an earlier one.
  void add(cp_range range) {
    std::vector<text_run> runs;
    if (range.from >= range.to ||
        !append_range_runs(pieces_, range.from, range.to, document_.size(), &runs) || runs.empty())
      return;
    if (range.to - range.from <= compared_chars) {
      std::u16string units;
      if (!read_units(runs, document_, &units) || !shows_something(units)) return;
      if (distinct_ && !seen_.insert(units).second) return;
    }
    runs_.insert(runs_.end(), runs.begin(), runs.end());
  }

  // Appends the heading with title and then the stories to *out, when
  // there is any story.
  void append_to(const char *title, std::vector<text_run> *out) const {
    if (runs_.empty()) return;
    out->push_back(literal_run(mark));
    out->push_back(literal_run(title));
    out->insert(out->end(), runs_.begin(), runs_.end());
  }

 private:
  const std::vector<text_piece> &pieces_;
  const compound_stream &document_;
  const bool distinct_;
  std::set<std::u16string> seen_;
  std::vector<text_run> runs_;
};

}  // namespace

void append_story_groups(const word_fib &fib, const std::vector<text_piece> &pieces,
                         const compound_stream &document, const compound_stream &table_stream,
                         std::vector<text_run> *out) {
  uint64_t starts[9];
  part_starts(fib, starts);
  story_group headers(pieces, document, true);
  for (cp_range story : header_stories(fib, table_stream, starts[CCP_HDD], fib.ccp[CCP_HDD]))
    headers.add(story);
  headers.append_to(headers_title, out);
  story_group boxes(pieces, document, false);
  for (int part : {CCP_TXBX, CCP_HDR_TXBX}) boxes.add({starts[part], starts[part + 1]});
  boxes.append_to(boxes_title, out);
  story_group comments(pieces, document, false);
  comments.add({starts[CCP_ATN], starts[CCP_ATN + 1]});
  comments.append_to(comments_title, out);
}
