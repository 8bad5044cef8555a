/*
 * Tests the command-line parser through `parse_options` and `parse_width`. Each test builds an
 * argument vector that starts with the program name and runs the parser while the standard error
 * stream is captured. It then checks the outcome, the `run_settings` that were filled in, the
 * messages and the operands. The operands are read from the vector after parsing, starting at
 * `first_operand`. They come out together even when options were given between them, because the
 * parser reorders the vector.
 */
#include "driver/options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "html/html_format.h"
#include "latex/latex_format.h"
#include "markdown/markdown_format.h"
#include "text/text_format.h"

namespace {

// Parses the arguments after the program name; returns the outcome and
// what was written to the standard error stream.
struct parsed {
  parse_outcome outcome;
  run_settings settings;
  std::string messages;
  // The entries of `argv` from `settings.first_operand` to its end, read after the parser has
  // rearranged the vector.
  std::vector<std::string> operands;
};

parsed parse(std::initializer_list<const char *> arguments) {
  // `storage` owns the strings and `argv` points into them. So `storage` must outlive the call,
  // and the final `nullptr` ends the vector the way `main` receives it.
  std::vector<std::string> storage{"quillo"};
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  std::vector<char *> argv;
  // `data()` gives writable pointers, which matters because the parser overwrites some arguments
  // in place, as the password test shows.
  for (std::string &s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  parsed result;
  // Capturing starts before parsing, so the help and version texts, which also go to standard
  // error, are caught.
  testing::internal::CaptureStderr();
  result.outcome = parse_options(static_cast<int>(storage.size()), argv.data(), &result.settings);
  result.messages = testing::internal::GetCapturedStderr();
  // For example, with the argument list {"a.doc"}, `storage` has 2 entries and `first_operand` is
  // 1, so only "a.doc" is collected.
  for (std::size_t i = result.settings.first_operand; i < storage.size(); ++i)
    result.operands.push_back(argv[i]);
  return result;
}

TEST(OptionsTest, DefaultsAreTextUkWidth76) {
  parsed p = parse({"a.doc"});
  EXPECT_EQ(PARSE_CONVERT, p.outcome);
  EXPECT_STREQ(".txt", p.settings.extension);
  // `settings.format` is held by value, so which format was chosen is checked through its `begin`
  // member.
  EXPECT_EQ(text_format.begin, p.settings.format.begin);
  EXPECT_EQ(uk_date, p.settings.date);
  EXPECT_EQ(76, p.settings.width);
  EXPECT_EQ(0, p.settings.error);
  EXPECT_EQ(std::vector<std::string>{"a.doc"}, p.operands);
}

TEST(OptionsTest, FormatNamesMatchInAnyCase) {
  const struct {
    const char *name;
    const char *extension;
    const output_format *format;
  } cases[] = {{"text", ".txt", &text_format},
               {"HTML", ".html", &html_format},
               {"LaTeX", ".tex", &latex_format},
               {"markDown", ".md", &markdown_format}};
  for (const auto &c : cases) {
    parsed p = parse({"-f", c.name, "a.doc"});
    EXPECT_STREQ(c.extension, p.settings.extension) << c.name;
    EXPECT_EQ(c.format->begin, p.settings.format.begin) << c.name;
    EXPECT_EQ(0, p.settings.error) << c.name;
  }
}

TEST(OptionsTest, DateNamesSelectTheirSpelling) {
  EXPECT_EQ(us_date, parse({"-d", "us", "a"}).settings.date);
  EXPECT_EQ(de_date, parse({"--date", "de", "a"}).settings.date);
  // The attached "=" form is accepted, and the date name matches in any case.
  EXPECT_EQ(de_date, parse({"--date=DE", "a"}).settings.date);
}

TEST(OptionsTest, UnknownNamesAreErrorsAndParsingGoesOn) {
  // Two bad names still leave `error` at 1, and the `-v` after them still takes effect.
  parsed p = parse({"-f", "foo", "-d", "fr", "-v", "a.doc"});
  EXPECT_EQ(1, p.settings.error);
  EXPECT_EQ(1, p.settings.verbose);
  EXPECT_EQ("foo is not a known output format\nfr is not a known date format\n", p.messages);
  EXPECT_STREQ(".txt", p.settings.extension);
}

TEST(OptionsTest, WidthForms) {
  EXPECT_EQ(40, parse({"--width", "40", "a"}).settings.width);
  EXPECT_EQ(40, parse({"--width=40", "a"}).settings.width);
  EXPECT_EQ(40, parse({"-w", "40", "a"}).settings.width);
  EXPECT_EQ(40, parse({"-w40", "a"}).settings.width);
  EXPECT_EQ(0, parse({"-w", "0", "a"}).settings.width);
}

TEST(OptionsTest, BadWidthsKeepTheWidth) {
  const struct {
    const char *argument;
    int error;
  } cases[] = {{"12x", 1}, {"-5", 1}, {"+5", 1}, {" 5", 1}, {"2147483648", 1},
               {"99999999999999999999999", 1}, {"", 0}};
  for (const auto &c : cases) {
    parsed p = parse({"-w", "30", "-w", c.argument, "a"});
    EXPECT_EQ(30, p.settings.width) << '"' << c.argument << '"';
    EXPECT_EQ(c.error, p.settings.error) << '"' << c.argument << '"';
    EXPECT_EQ("-w requires a number\n", p.messages) << '"' << c.argument << '"';
  }
}

TEST(OptionsTest, ParseWidthTakesTheWholeIntRange) {
  int width = -1;
  // Leading zeros are accepted. A rejected value leaves the previous width (7) untouched.
  EXPECT_EQ(1, parse_width("2147483647", &width));
  EXPECT_EQ(2147483647, width);
  EXPECT_EQ(1, parse_width("007", &width));
  EXPECT_EQ(7, width);
  EXPECT_EQ(0, parse_width("2147483648", &width));
  EXPECT_EQ(7, width);
}

TEST(OptionsTest, LaterSwitchesOverrideEarlierOnes) {
  EXPECT_EQ(0, parse({"-v", "-q", "a"}).settings.verbose);
  EXPECT_EQ(1, parse({"--quiet", "--verbose", "a"}).settings.verbose);
  parsed p = parse({"-p", "-r", "a"});
  EXPECT_EQ(1, p.settings.page_breaks);
  EXPECT_EQ(1, p.settings.raw);
}

TEST(OptionsTest, OptionsMayFollowAndSeparateOperands) {
  parsed p = parse({"a.doc", "-v", "out", "--raw", "b.doc", "-f", "latex"});
  EXPECT_EQ((std::vector<std::string>{"a.doc", "out", "b.doc"}), p.operands);
  EXPECT_EQ(1, p.settings.verbose);
  EXPECT_EQ(1, p.settings.raw);
  EXPECT_STREQ(".tex", p.settings.extension);
}

TEST(OptionsTest, HelpAndVersionEndParsingAtOnce) {
  parsed version = parse({"-f", "foo", "-V", "-w", "x", "a"});
  EXPECT_EQ(PARSE_DONE, version.outcome);
  // `-V` stops parsing before the bad "-w x" is seen. The message about "foo", printed before it,
  // still appears.
  EXPECT_EQ("foo is not a known output format\nquillo/EX3 (OS/2; I)\n", version.messages);
  parsed help = parse({"--help", "-w", "x"});
  EXPECT_EQ(PARSE_DONE, help.outcome);
  EXPECT_EQ(0u, help.messages.find("\nquillo/EX3 (OS/2; I)\n\nUsage: quillo"));
  EXPECT_NE(std::string::npos,
            help.messages.find("Supported date formats: uk, us, de\n"
                               "Supported output formats: text, html, latex, markdown\n"));
  EXPECT_EQ(std::string::npos, help.messages.find("-w requires"));
}

TEST(OptionsTest, UnknownOptionsAndMissingArgumentsAreOnlyReported) {
  // A trailing `-w` without its number only produces a message: `error` stays 0 and the width
  // keeps its default of 76.
  parsed p = parse({"-x", "a.doc", "-w"});
  EXPECT_EQ(PARSE_CONVERT, p.outcome);
  EXPECT_EQ(0, p.settings.error);
  EXPECT_EQ(76, p.settings.width);
  EXPECT_EQ("quillo: invalid option -- 'x'\nquillo: option requires an argument -- 'w'\n",
            p.messages);
  EXPECT_EQ(std::vector<std::string>{"a.doc"}, p.operands);
}

TEST(OptionsTest, NamesForTheConversionsAreThoseOfTheRowsChosen) {
  // The stored names are the table spellings ("Html" becomes "html", "DE" becomes "de"). The
  // encoding name is kept exactly as given.
  parsed p = parse({"-w", "40", "-d", "DE", "-f", "Html", "-e", "KOI8-R", "a"});
  EXPECT_STREQ("html", p.settings.format_name);
  EXPECT_STREQ("de", p.settings.date_name);
  EXPECT_EQ("KOI8-R", p.settings.encoding_name);
  EXPECT_EQ("", parse({"a"}).settings.encoding_name);
}

// The password: from the option, blanked out in the argument vector at
// once; from the first line of a file (its line end left out); the last
// one given wins. A file that cannot be read is an option error.
TEST(OptionsTest, PasswordsFromTheCommandLineOrAFile) {
  // `parse_options` is called directly so that `storage` can be inspected afterwards for the
  // blanked arguments.
  std::vector<std::string> storage = {"quillo", "-Psecret", "--password", "other pw", "a"};
  std::vector<char *> argv;
  for (std::string &s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  run_settings settings;
  parse_options(static_cast<int>(storage.size()), argv.data(), &settings);
  EXPECT_EQ("other pw", settings.password.value_or(""));
  // Each password character is replaced by an x, while the option's "-P" prefix is kept.
  EXPECT_EQ(std::string("-Pxxxxxx"), storage[1].c_str());
  EXPECT_EQ(std::string("xxxxxxxx"), storage[3].c_str());
  EXPECT_FALSE(parse({"a"}).settings.password.has_value());

  char path[] = "/tmp/quillo-password-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_NE(-1, fd);
  // Only the first line is used, and its "\r\n" end is dropped.
  const std::string lines = "p\xC3\xA4ss word\r\nsecond line\n";
  ASSERT_EQ(static_cast<ssize_t>(lines.size()), write(fd, lines.data(), lines.size()));
  close(fd);
  // The file given after `-P` wins.
  parsed p = parse({"-P", "x", "--password-file", path, "a"});
  EXPECT_EQ("p\xC3\xA4ss word", p.settings.password.value_or(""));
  EXPECT_EQ(0, p.settings.error);
  // Once the file is removed, the next parse cannot read it.
  std::remove(path);
  p = parse({"--password-file", path, "a"});
  EXPECT_EQ(1, p.settings.error);
  EXPECT_EQ(std::string("quillo: cannot read the password file ") + path + "\n", p.messages);
}

}  // namespace
