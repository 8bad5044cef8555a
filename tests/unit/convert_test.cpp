/*
 * Tests the conversion entry points: convert_stream driven by formats whose handlers record or
 * write, and convert_file run against a scratch folder. The recording format keeps one global list
 * that its begin callback hands back as state, so the finish and token callbacks append to the
 * list the test checks. ConvertFileTest makes a one-word input and captures standard error; some
 * tests also redirect standard output and restore it. Other tests check that failed writes stop
 * the conversion and are reported, and that neither an output path nor standard output may be the
 * input file.
 */
#include "api/convert.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/convert_file.h"

namespace {

// A format that records every call it receives.
std::vector<std::string> calls;

// The returned pointer becomes the state that every other callback receives.
void *record_begin() {
  calls.push_back("begin");
  return &calls;
}
void record_finish(void *state) {
  static_cast<std::vector<std::string> *>(state)->push_back("finish");
}
// Records the token type and whether it starts or ends, plus its text when the token owns non-null
// text, as in "0 start Converted by quillo".
void record_token(const token *t, const output_format *, FILE *, void *state) {
  std::string call = std::to_string(t->type) + (t->end ? " end" : " start");
  if (t->owned && t->text != nullptr) call += std::string(" ") + t->text;
  static_cast<std::vector<std::string> *>(state)->push_back(call);
}

output_format recording_format() {
  output_format format{0, 76, record_begin, record_finish, {}, nullptr};
  // Every token type, on start and on end, goes to record_token.
  for (handler_pair &pair : format.handlers) pair = {record_token, record_token};
  return format;
}

TEST(ConvertTest, EmptyInputGivesOnlyTheDocumentStartAndEnd) {
  calls.clear();
  std::istringstream in("");
  convert_stream(in, stdout, recording_format());
  // Empty input yields only the type 0 token's start and end, between begin and finish.
  EXPECT_EQ((std::vector<std::string>{"begin", "0 start Converted by quillo",
                                      "0 end End of quillo output", "finish"}),
            calls);
}

// A format that writes one line per document start.
void write_line(const token *, const output_format *, FILE *out, void *) {
  // Eight bytes a call, which the 64-byte output below counts.
  std::fputs("written\n", out);
}
void *no_state() { return nullptr; }
void no_finish(void *) {}

output_format writing_format() {
  output_format format{0, 76, no_state, no_finish, {}, nullptr};
  for (handler_pair &pair : format.handlers) pair = {nop_handler, nop_handler};
  format.handlers[TOK_DOCUMENT].on_start = write_line;
  return format;
}

int paragraphs_written = 0;
void write_paragraph(const token *t, const output_format *format, FILE *out, void *state) {
  // Counted before the write, so the paragraph whose write fails is counted too.
  ++paragraphs_written;
  write_line(t, format, out, state);
}

// An output that takes the first 64 bytes and fails every write after them.
ssize_t fill_then_fail(void *taken, const char *, size_t size) {
  size_t &count = *static_cast<size_t *>(taken);
  // A write that would pass 64 bytes in total fails whole and takes nothing.
  if (count + size > 64) return -1;
  count += size;
  return static_cast<ssize_t>(size);
}

TEST(ConvertTest, AFailedWriteEndsTheConversion) {
  std::string document;
  for (int i = 0; i < 1000; ++i) document += "a paragraph\r";
  std::istringstream in(document);
  size_t taken = 0;
  // Only a write function is given. The stream is made unbuffered, so each fputs reaches it at
  // once and the failure lands on that paragraph.
  FILE *out = fopencookie(&taken, "w", {nullptr, fill_then_fail, nullptr, nullptr});
  ASSERT_NE(nullptr, out);
  std::setvbuf(out, nullptr, _IONBF, 0);
  output_format format = writing_format();
  format.handlers[TOK_PARAGRAPH].on_start = write_paragraph;
  paragraphs_written = 0;
  convert_stream(in, out, format);
  std::fclose(out);
  // The document's line and seven paragraphs fill the 64 bytes; the eighth
  // paragraph's write fails, and no paragraph follows it.
  EXPECT_EQ(8, paragraphs_written);
}

// A scratch folder with a document of one word in it, read raw.
class ConvertFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the Xs in place, so pattern holds the folder's name afterwards.
    char pattern[] = "/tmp/quillo-convert-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir = pattern;
    input = dir + "/a.doc";
    std::ofstream(input) << "written\r";
    // options comes from the member initializer before SetUp runs and is freed in TearDown.
    quillo_options_set_raw(options, 1);
  }
  void TearDown() override {
    quillo_options_free(options);
    std::remove(input.c_str());
    std::remove((dir + "/out.txt").c_str());
    // rmdir succeeds only on an empty folder, so any other file a test leaves keeps the folder.
    rmdir(dir.c_str());
  }
  // Converts and returns the messages written to the standard error stream.
  std::string convert(const char *in, const char *out, int expected) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(expected ? CONVERSION_DONE : CONVERSION_FAILED, convert_file(settings, options, in, out));
    return testing::internal::GetCapturedStderr();
  }
  // Converts the input to standard output with the file named out opened
  // (appending) as standard output, expecting it to fail; returns the
  // messages.
  std::string convert_to_stdout_at(const char *out) {
    // Flushing first keeps earlier buffered output out of the file.
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    int fd = open(out, O_WRONLY | O_APPEND);
    EXPECT_GE(fd, 0);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    std::string messages = convert(input.c_str(), "-", 0);
    // The failed writes leave stdout's error flag set; clearing it keeps the error from carrying
    // into later tests.
    std::clearerr(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return messages;
  }
  std::string dir, input;
  run_settings settings;
  quillo_options *options = quillo_options_new();
};

TEST_F(ConvertFileTest, WritesTheOutputFile) {
  std::string out = dir + "/out.txt";
  settings.verbose = 1;
  // Verbose mode reports the conversion on standard error.
  EXPECT_EQ("Converting " + input + " to " + out + "\n", convert(input.c_str(), out.c_str(), 1));
  std::ifstream written(out);
  std::string line;
  std::getline(written, line);
  EXPECT_EQ("written", line);
}

TEST_F(ConvertFileTest, FindsTheNameWithDocAppended) {
  std::string stem = dir + "/a";
  std::string out = dir + "/out.txt";
  // The stem resolves to a.doc, and nothing is reported.
  EXPECT_EQ("", convert(stem.c_str(), out.c_str(), 1));
}

TEST_F(ConvertFileTest, AFailedWriteIsReported) {
  // Writes to /dev/full fail, so the conversion fails and names the output.
  EXPECT_EQ("Could not write /dev/full\n", convert(input.c_str(), "/dev/full", 0));
}

TEST_F(ConvertFileTest, AFailedWriteToStandardOutputIsReported) {
  EXPECT_EQ("Could not write standard output\n", convert_to_stdout_at("/dev/full"));
}

TEST_F(ConvertFileTest, TheInputIsNeverOverwritten) {
  // A different spelling of the input's path is still recognised as the input.
  std::string same = dir + "/./a.doc";
  EXPECT_EQ("quillo: " + same + " is the input file, not overwritten\n",
            convert(input.c_str(), same.c_str(), 0));
  std::string still;
  std::getline(std::ifstream(input), still);
  EXPECT_EQ("written\r", still);  // unchanged
}

TEST_F(ConvertFileTest, StandardOutputIsNeverTheInput) {
  EXPECT_EQ("quillo: standard output is the input file, not overwritten\n",
            convert_to_stdout_at(input.c_str()));
  std::string still;
  std::getline(std::ifstream(input), still);
  EXPECT_EQ("written\r", still);  // unchanged
}

TEST_F(ConvertFileTest, InputsThatDoNotOpen) {
  std::string missing = dir + "/missing";
  std::string out = dir + "/out.txt";
  EXPECT_EQ("Could not open " + missing + "\n", convert(missing.c_str(), out.c_str(), 0));
  // A folder fails to open just as a missing file does.
  EXPECT_EQ("Could not open " + dir + "\n", convert(dir.c_str(), out.c_str(), 0));
  EXPECT_NE(0, access(out.c_str(), F_OK));  // no output was created
}

TEST(FinishOutputTest, ReportsWhetherEverythingArrived) {
  FILE *good = std::tmpfile();
  ASSERT_NE(nullptr, good);
  std::fputs("text", good);
  EXPECT_EQ(1, finish_output(good, 0));
  FILE *full = std::fopen("/dev/full", "w");
  ASSERT_NE(nullptr, full);
  std::fputs("text", full);
  // The four bytes stay buffered after fputs, so the failure shows only when finish_output pushes
  // them out, giving 0.
  EXPECT_EQ(0, finish_output(full, 0));
}

}  // namespace
