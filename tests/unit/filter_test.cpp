#include "input/filter/word_junk_filter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using bytes = std::string;

bytes zeros(int n) { return bytes(n, '\0'); }

// n readable characters; start varies the text so that runs differ.
bytes text(int n, char start = 'a') {
  bytes s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('!' + (start - '!' + i) % 94);
  return s;
}

// s stored two bytes per character, high byte zero.
bytes two_byte(const bytes &s) {
  bytes out;
  for (char c : s) {
    out += c;
    out += '\0';
  }
  return out;
}

// A one-byte document: a zero gap, then body.
bytes doc(const bytes &body) { return zeros(16) + body; }

// Everything that the filter delivers from source, read one character at a
// time as the token reader does.
bytes filtered_stream(std::shared_ptr<std::istream> source,
                      const filter_tuning &tuning = filter_tuning()) {
  word_junk_filter filter(std::move(source), tuning);
  std::istream in(&filter);
  bytes out;
  for (int c = in.get(); c != std::istream::traits_type::eof(); c = in.get()) {
    out += static_cast<char>(c);
  }
  return out;
}

bytes filtered(const bytes &content, const filter_tuning &tuning = filter_tuning()) {
  return filtered_stream(std::make_shared<std::istringstream>(content), tuning);
}

struct filter_case {
  const char *name;
  bytes input;
  bytes expected;
};

void expect_cases(const std::vector<filter_case> &cases,
                  const filter_tuning &tuning = filter_tuning()) {
  for (const auto &c : cases) EXPECT_EQ(c.expected, filtered(c.input, tuning)) << c.name;
}

const bytes junk10(10, '\x81');

TEST(FilterTest, LocatesTextAfterAGap) {
  expect_cases({
      {"empty file", "", ""},
      {"only zeros", zeros(5000), ""},
      {"only 0xFF", bytes(5000, '\xFF'), ""},
      {"no gap", text(200), ""},
      {"15 zeros are no gap", zeros(15) + text(100), ""},
      {"readable bytes before the gap are dropped", text(20, 'A') + doc(text(31)), text(31)},
      {"30 0xFF bytes are a gap", "xy" + bytes(30, '\xFF') + text(31), text(31)},
      {"29 0xFF bytes are no gap", bytes(29, '\xFF') + text(31), ""},
      {"zero and 0xFF runs do not add up", zeros(10) + bytes(20, '\xFF') + "#" + text(31), ""},
      {"first byte and 30 characters confirm", doc("\x01" + text(30)), "\x01" + text(30)},
      {"ends short of confirmation", doc(text(30)), ""},
      {"10 junk bytes are allowed", doc("A" + text(5) + junk10 + text(25)),
       "A" + text(5) + junk10 + text(25)},
      {"the 11th junk byte discards", doc("A" + text(5) + junk10 + "\x81" + text(100)), ""},
      {"a zero byte discards", doc(text(20) + zeros(15) + text(100)), ""},
      {"a zero byte restarts the gap", doc(text(20) + zeros(16) + text(31)), text(31)},
      {"0xFF discarding starts an 0xFF gap", doc(text(20) + junk10 + bytes(30, '\xFF') + text(31)),
       text(31)},
      {"bytes from 0x80 pass through text", doc(text(31) + "\x80\xE9\xFF" + text(3)),
       text(31) + "\x80\xE9\xFF" + text(3)},
  });
}

TEST(FilterTest, LocatesTwoByteText) {
  // First byte plus 40 counted bytes: 21 characters and the 20 zeros between.
  const bytes confirmed = two_byte(text(20)) + text(1, 'u');
  expect_cases({
      {"low bytes delivered", doc(two_byte("Hi" + text(40))), "Hi" + text(40)},
      {"confirmed by the 41st byte", doc(confirmed), text(20) + "u"},
      {"ends one byte short", doc(confirmed.substr(0, 40)), ""},
      // Once two-byte, zero bytes count like characters.
      {"zeros after the pair count", doc("H" + zeros(1) + "i" + zeros(38)), "Hi"},
      {"a double zero before the pair discards", doc("H" + zeros(2) + "i" + zeros(50)), ""},
      {"junk in a two-byte candidate", doc(two_byte("ab") + junk10 + two_byte(text(20))),
       "ab" + junk10.substr(0, 1)},
      {"11 junk bytes discard", doc(two_byte("ab") + junk10 + "\x81" + two_byte(text(20))), ""},
  });
}

TEST(FilterTest, DropsBinaryAndRecoversRuns) {
  const bytes run = text(30, 'A');
  expect_cases({
      {"cut at a zero byte", doc(text(40) + zeros(1) + "\x01\x02"), text(40)},
      {"run of 30 recovered", doc(text(40) + zeros(1) + "\x01" + run + "\x02" + zeros(1) + "x"),
       text(40) + "\x7F" + run + "\x02"},
      {"run of 29 lost", doc(text(40) + zeros(1) + "\x01" + run.substr(1) + "\x02" + text(3)), text(40)},
      {"run broken by 0x80", doc(text(40) + zeros(1) + text(15) + "\x80" + text(15) + zeros(1)),
       text(40)},
      {"runs one after another",
       doc(text(40) + zeros(1) + run + zeros(1) + run + zeros(3) + run + zeros(1)),
       text(40) + "\x7F" + run + "\x7F" + run + "\x7F" + run},
  });
}

TEST(FilterTest, TwoByteTextAndRuns) {
  const bytes run = text(30, 'A');
  const bytes body = two_byte("Hi" + text(40));
  expect_cases({
      {"a non-zero high byte ends the stretch", doc(body + "x\x01" + two_byte(text(5))),
       "Hi" + text(40) + "x"},
      {"run of 30 pairs recovered", doc(body + "x\x01" + two_byte(run) + two_byte("ok")),
       "Hi" + text(40) + "x\x7F" + run + "ok"},
      {"run of 29 pairs lost", doc(body + "x\x01" + two_byte(run.substr(1)) + "\x01\x01"), "Hi" + text(40) + "x"},
      {"a one-byte run is not two-byte text", doc(body + zeros(2) + run + zeros(2)), "Hi" + text(40)},
      {"a double zero breaks a run", doc(body + zeros(2) + two_byte(text(15)) + zeros(1) + two_byte(text(15))),
       "Hi" + text(40)},
  });
  filter_tuning loose;
  loose.strict_pairs = false;
  expect_cases({{"loose pairs skip zeros",
                 doc(body + zeros(2) + two_byte(text(15)) + zeros(1) + two_byte(text(15, 'p')) + "\x01"),
                 "Hi" + text(40) + "\x7F" + text(15) + text(15, 'p') + "\x01"},
                {"loose pairs take one-byte runs", doc(body + zeros(2) + run + zeros(2)),
                 "Hi" + text(40) + "\x7F" + run}},
               loose);
}

TEST(FilterTest, TuningSwitchesOff0xFFGaps) {
  filter_tuning tuning;
  tuning.ff_gaps = false;
  EXPECT_EQ("", filtered(bytes(40, '\xFF') + text(100), tuning));
  EXPECT_EQ(text(31), filtered(doc(text(31)), tuning));
}

TEST(FilterTest, EndsTextAfterALongSearch) {
  const bytes run = text(30, 'A');
  // The 4500th searched byte ends the text; a run must be complete before it.
  expect_cases({
      {"run completed by the 4499th byte", doc(text(501) + zeros(1) + zeros(4469) + run),
       text(501) + "\x7F" + run},
      {"4500th byte ends the text", doc(text(501) + zeros(1) + zeros(4470) + run + text(9)),
       text(501)},
      {"500 characters search on", doc(text(500) + zeros(1) + zeros(20000) + run),
       text(500) + "\x7F" + run},
      // Characters from runs do not count: 400 + 100 written from text.
      {"runs do not count as written",
       doc(text(400) + zeros(5001) + run + text(100) + zeros(6000) + run),
       text(400) + "\x7F" + run + text(100) + "\x7F" + run},
      {"rule fires again after text",
       doc(text(400) + zeros(5001) + run + text(101) + zeros(6000) + run), text(400) + "\x7F" + run + text(101)},
      {"two-byte text counts characters",
       doc(two_byte(text(501)) + zeros(4600) + two_byte(run)), text(501)},
  });
}

TEST(FilterTest, NormalisesLineEnds) {
  const bytes lead = text(31);
  expect_cases({
      {"CR LF", doc(lead + "\r\nx"), lead + "\rx"},
      {"LF CR", doc(lead + "\n\rx"), lead + "\rx"},
      {"CR BEL", doc(lead + "\r\ax"), lead + "\ax"},
      {"CR LF LF", doc(lead + "\r\n\nx"), lead + "\rx"},
      {"LF LF", doc(lead + "\n\nx"), lead + "\n\nx"},
      {"LF CR LF", doc(lead + "\n\r\nx"), lead + "\rx"},
      {"CR CR", doc(lead + "\r\rx"), lead + "\r\rx"},
      {"BEL after LF", doc(lead + "\n\ax"), lead + "\n\ax"},
      {"CR at the end", doc(lead + "\r"), lead + "\r"},
      {"CR LF at the end", doc(lead + "\r\n"), lead + "\r"},
      {"two-byte CR LF", doc(two_byte(lead + "\r\nx")), lead + "\rx"},
  });
}

// The first chunk holds the located text topped up to the buffer's size.
const int first_chunk = junk_filter::buffer_size;

TEST(FilterTest, LineEndsAcrossChunks) {
  const bytes lead = text(first_chunk - 1);
  expect_cases({
      {"CR ends a chunk, LF starts the next", doc(lead + "\r\nx"), lead + "\rx"},
      {"CR ends a chunk, BEL starts the next", doc(lead + "\r\ax"), lead + "\ax"},
      {"LF ends a chunk, CR starts the next", doc(lead + "\n\rx"), lead + "\rx"},
      {"LF LF across chunks", doc(lead + "\n\nx"), lead + "\n\nx"},
      {"CR LF LF across chunks", doc(lead.substr(1) + "\r\n\nx"), lead.substr(1) + "\rx"},
      {"CR LF ends the document on a chunk", doc(lead.substr(1) + "\r\n"), lead.substr(1) + "\r"},
  });
}

// Documents holding every construct, with a growing stretch of dropped bytes
// in front (which moves the locating across the reads) and of text inside
// (which moves each construct in turn across the end of a buffer): neither
// may change what is delivered.
TEST(FilterTest, OutputDoesNotDependOnWhereReadsSplit) {
  const bytes run = text(30, 'A');
  for (int shift = 0; shift <= first_chunk + 40; ++shift) {
    const bytes prefix = text(shift, 'k') + zeros(20);
    const bytes body = "\x01" + text(40 + shift) + "\r\n" + text(5) + "\n\r" + text(5) + "\r\a" +
                       text(5) + "\r\n\n" + text(5) + "\n\n" + text(600) + "\xE9" + zeros(1) +
                       text(29) + "\x02" + run + "\r" + zeros(1) + "\n" + text(30, 'B') +
                       zeros(4460) + text(30, 'C') + "\r\n" + zeros(4500) + run;
    const bytes expected = "\x01" + text(40 + shift) + "\r" + text(5) + "\r" + text(5) + "\a" +
                           text(5) + "\r" + text(5) + "\n\n" + text(600) + "\xE9" + "\x7F" + run +
                           "\r" + "\x7F" + "\n" + text(30, 'B') + "\x7F" + text(30, 'C') + "\r";
    ASSERT_EQ(expected, filtered(prefix + body)) << "shift " << shift;

    const bytes two = "\x01" + zeros(1) + two_byte(text(40 + shift) + "\r\n" + text(20)) +
                      "\x01\x01" + two_byte(run + text(10, 'x'));
    const bytes two_expected =
        "\x01" + text(40 + shift) + "\r" + text(20) + "\x01\x7F" + run + text(10, 'x');
    ASSERT_EQ(two_expected, filtered(prefix + two)) << "two-byte shift " << shift;
  }
}

TEST(FilterTest, LongBinaryFilesStream) {
  // Large gaps and searches keep only counts; the result comes out whole.
  expect_cases({
      {"zeros then text", zeros(300000) + text(31), text(31)},
      {"0xFF then text", bytes(300000, '\xFF') + text(31), text(31)},
      {"long search with little text", doc(text(40) + zeros(300000) + text(30, 'A')),
       text(40) + "\x7F" + text(30, 'A')},
  });
}

class exposed_filter : public word_junk_filter {
 public:
  using word_junk_filter::word_junk_filter;
  using junk_filter::__fill;
  const char *work() const { return buffer; }
};

// A refill keeps the bytes it is given at the front and reads after the
// gap, up to the buffer's end: nothing when the gap reaches it.
TEST(FilterTest, RefillKeepsBytesAndReadsAfterTheGap) {
  exposed_filter filter(std::make_shared<std::istringstream>(text(2000)));
  EXPECT_EQ(2, filter.__fill("xy", 2, junk_filter::buffer_size - 2, 0));
  EXPECT_EQ("xy", bytes(filter.work(), 2));
  EXPECT_EQ(junk_filter::buffer_size, filter.__fill("z", 1, 0, 0));
  EXPECT_EQ("z" + text(junk_filter::buffer_size - 1), bytes(filter.work(), junk_filter::buffer_size));
}

// A search collects its run (up to max_run characters) ahead of the bytes
// still to come, which the next refill reads after it: the longest run,
// cut by the end of the first chunk at each of its characters in turn,
// comes out whole.
TEST(FilterTest, LongestRunsAcrossARefill) {
  filter_tuning longest;
  longest.min_run = filter_tuning::max_run + 100;  // kept at max_run
  const bytes run = text(filter_tuning::max_run, 'A');
  for (int cut = 0; cut <= filter_tuning::max_run; ++cut) {
    // The first chunk holds the text from its first byte on, first_chunk bytes.
    const bytes lead = text(first_chunk - 2 - cut);
    EXPECT_EQ(lead + "\x7F" + run, filtered(doc(lead + zeros(1) + "\x01" + run + zeros(1)), longest))
        << "cut " << cut;
  }
}

TEST(FilterTest, CorpusFilesFilterWithoutZeroBytes) {
  const fs::path dir = QUILLO_CORPUS_DIR;
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir;
  int with_text = 0;
  for (const auto &entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".doc") continue;
    const bytes out =
        filtered_stream(std::make_shared<std::ifstream>(entry.path(), std::ios::binary));
    EXPECT_EQ(bytes::npos, out.find('\0')) << entry.path();
    if (!out.empty()) ++with_text;
  }
  EXPECT_GT(with_text, 0);
}

}  // namespace
