// The public interface: options, statuses, properties, and conversions on
// several threads at once giving the bytes of conversions one at a time.
#include "quillo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "api/settings.h"
#include "cfb_builder.h"
#include "html/html_format.h"
#include "picture_document.h"

namespace {

using options_ptr = std::unique_ptr<quillo_options, void (*)(quillo_options *)>;

options_ptr new_options() { return options_ptr(quillo_options_new(), quillo_options_free); }

int append(void *context, const char *bytes, size_t length) {
  static_cast<std::string *>(context)->append(bytes, length);
  return 0;
}

int refuse(void *, const char *, size_t) { return 1; }

std::string file_bytes(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The output of bytes with options, and the status in *status.
std::string converted(const std::string &bytes, const quillo_options *options,
                      quillo_status *status) {
  std::string out;
  *status = quillo_convert_memory(bytes.data(), bytes.size(), options, append, &out);
  return out;
}

std::string word_document(const char *text) {
  word_layout layout;
  layout.pieces = {{text, false}};
  return build_compound_file(word_streams(layout)).bytes;
}

TEST(ApiTest, OptionsTakeKnownNamesInAnyCaseAndRefuseOthers) {
  options_ptr options = new_options();
  EXPECT_EQ(QUILLO_OK, quillo_options_set_format(options.get(), "MarkDown"));
  EXPECT_STREQ(".md", quillo_options_extension(options.get()));
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_options_set_format(options.get(), "pdf"));
  EXPECT_STREQ(".md", quillo_options_extension(options.get()));
  EXPECT_EQ(QUILLO_OK, quillo_options_set_encoding(options.get(), "KOI8-R"));
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_options_set_encoding(options.get(), "utf-16"));
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_options_set_encoding(options.get(), "cp1251//TRANSLIT"));
  EXPECT_EQ(QUILLO_OK, quillo_options_set_date_style(options.get(), "US"));
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_options_set_date_style(options.get(), "fr"));
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_options_set_width(options.get(), -1));
}

TEST(ApiTest, WorkingFormatCarriesWidthPageBreaksMetadataDateAndTime) {
  options_ptr options = new_options();
  quillo_options_set_width(options.get(), 40);
  quillo_options_set_page_breaks(options.get(), 1);
  quillo_options_set_metadata(options.get(), 1);
  quillo_options_set_date_style(options.get(), "de");
  quillo_options_set_format(options.get(), "html");
  quillo_options_set_output_time(options.get(), 1000);
  output_format format = working_format(*options);
  EXPECT_EQ(html_format.begin, format.begin);
  EXPECT_EQ(40, format.width);
  EXPECT_EQ(FLAG_CAN_EMBED | FLAG_PAGE_BREAKS | FLAG_METADATA, format.flags);
  EXPECT_EQ(de_date, format.date);
  EXPECT_EQ(1000, format.modified);
  // Pictures are embedded only by a format that can embed them.
  quillo_options_set_embed_media(options.get(), 1);
  EXPECT_NE(0u, working_format(*options).flags & FLAG_EMBED_MEDIA);
  quillo_options_set_format(options.get(), "markdown");
  EXPECT_EQ(0u, working_format(*options).flags & FLAG_EMBED_MEDIA);
  quillo_options_set_format(options.get(), "html");
  // Markdown stays UTF-8, and LaTeX leaves a set it cannot read for UTF-8.
  quillo_options_set_encoding(options.get(), "8bit");
  EXPECT_EQ(ENCODING_8BIT, working_encoding(*options));
  quillo_options_set_format(options.get(), "markdown");
  EXPECT_EQ(ENCODING_UTF8, working_encoding(*options));
  quillo_options_set_format(options.get(), "latex");
  quillo_options_set_encoding(options.get(), "cp1251");
  EXPECT_EQ(ENCODING_8BIT, working_encoding(*options));
  quillo_options_set_encoding(options.get(), "cp1255");
  EXPECT_EQ(ENCODING_UTF8, working_encoding(*options));
}

// Each refusal has its status (and kind), and a message without a file name.
TEST(ApiTest, StatusesOfDocumentsThatAreNotConverted) {
  options_ptr options = new_options();
  quillo_document *document = nullptr;
  const std::string rtf = "{\\rtf1 text}";
  EXPECT_EQ(QUILLO_NOT_WORD_DOCUMENT, quillo_open_memory(rtf.data(), rtf.size(), options.get(), &document));
  EXPECT_EQ(QUILLO_KIND_RTF, quillo_document_kind(document));
  EXPECT_STREQ("not a Word document (it is RTF)", quillo_message(document));
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_convert(document, options.get(), append, nullptr));
  quillo_close(document);

  quillo_status status;
  EXPECT_EQ("", converted("", options.get(), &status));
  EXPECT_EQ(QUILLO_NO_TEXT, status);
  EXPECT_STREQ("no text found", quillo_status_message(status));
  // Raw bytes are passed on even when there are none.
  quillo_options_set_raw(options.get(), 1);
  converted("", options.get(), &status);
  EXPECT_EQ(QUILLO_OK, status);
  quillo_options_set_raw(options.get(), 0);

  const std::string word = word_document("Some text.\r");
  EXPECT_EQ(QUILLO_WRITE_FAILED,
            quillo_convert_memory(word.data(), word.size(), options.get(), refuse, nullptr));
  EXPECT_EQ("Some text.\n\n", converted(word, options.get(), &status));
  EXPECT_EQ(QUILLO_OK, status);

  // A document converts once.
  ASSERT_EQ(QUILLO_OK, quillo_open_memory(word.data(), word.size(), options.get(), &document));
  std::string out;
  EXPECT_EQ(QUILLO_OK, quillo_convert(document, options.get(), append, &out));
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_convert(document, options.get(), append, &out));
  quillo_close(document);
}

// The output in one block: its bytes, a NUL after them, released with
// quillo_free; nothing on failure, and no second conversion.
TEST(ApiTest, ConvertsIntoMemory) {
  const std::string word = word_document("Some text.\r");
  options_ptr options = new_options();
  quillo_document *document = nullptr;
  ASSERT_EQ(QUILLO_OK, quillo_open_memory_in_place(word.data(), word.size(), options.get(), &document));
  char *output = nullptr;
  size_t length = 0;
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_convert_to_memory(document, options.get(), &output, nullptr));
  ASSERT_EQ(QUILLO_OK, quillo_convert_to_memory(document, options.get(), &output, &length));
  EXPECT_EQ("Some text.\n\n", std::string(output, length));
  EXPECT_EQ('\0', output[length]);
  quillo_free(output);
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_convert_to_memory(document, options.get(), &output, &length));
  EXPECT_EQ(nullptr, output);
  EXPECT_EQ(0u, length);
  quillo_close(document);
}

TEST(ApiTest, ReadsFromADescriptorWhichStaysOpen) {
  const std::string word = word_document("From a file.\r");
  char name[] = "/tmp/quillo-api-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(static_cast<ssize_t>(word.size()), write(fd, word.data(), word.size()));
  lseek(fd, 0, SEEK_SET);
  options_ptr options = new_options();
  std::string out;
  EXPECT_EQ(QUILLO_OK, quillo_convert_fd(fd, options.get(), append, &out));
  EXPECT_EQ("From a file.\n\n", out);
  EXPECT_EQ(0, close(fd));
  unlink(name);
}

TEST(ApiTest, PropertiesByKeyAndLabel) {
  EXPECT_STREQ("last_saved_by", quillo_property_key(QUILLO_PROPERTY_LAST_AUTHOR));
  EXPECT_STREQ("Last saved by", quillo_property_label(QUILLO_PROPERTY_LAST_AUTHOR));
  EXPECT_EQ(nullptr, quillo_property_key(QUILLO_PROPERTY_COUNT));
  const std::string word = word_document("Text.\r");
  options_ptr options = new_options();
  quillo_document *document = nullptr;
  ASSERT_EQ(QUILLO_OK, quillo_open_memory(word.data(), word.size(), options.get(), &document));
  EXPECT_STREQ("", quillo_property_value(document, QUILLO_PROPERTY_TITLE));
  quillo_close(document);
}

// One conversion to run: a document in a format and an encoding.
struct job {
  const std::string *bytes;
  const quillo_options *options;
};

// The output of bytes with options converted into memory, and the status
// in *status.
std::string converted_to_memory(const std::string &bytes, const quillo_options *options,
                                quillo_status *status) {
  quillo_document *document = nullptr;
  *status = quillo_open_memory(bytes.data(), bytes.size(), options, &document);
  char *output = nullptr;
  size_t length = 0;
  if (*status == QUILLO_OK) *status = quillo_convert_to_memory(document, options, &output, &length);
  quillo_close(document);
  std::string out(output == nullptr ? "" : output, length);
  quillo_free(output);
  return out;
}

// The outputs of every job, converted from start on in turn (wrapping),
// through the writer callback or into memory.
std::vector<std::string> run_jobs(const std::vector<job> &jobs, size_t start, bool into_memory) {
  std::vector<std::string> outputs(jobs.size());
  for (size_t k = 0; k < jobs.size(); ++k) {
    const size_t i = (start + k) % jobs.size();
    quillo_status status;
    outputs[i] = (into_memory ? converted_to_memory : converted)(*jobs[i].bytes, jobs[i].options, &status);
    outputs[i] += "\nstatus " + std::to_string(status);
  }
  return outputs;
}

// Four threads converting the project's documents and the corpus (when
// present) in every format, in UTF-8 and in two 8-bit sets, each thread
// starting at another job, write what one thread writes alone (two of them
// from copies into memory blocks, two in place to the writer callback).
TEST(ApiTest, ThreadsAtOnceGiveTheBytesOfOneAtATime) {
  std::vector<std::filesystem::path> paths;
  for (const char *folder : {QUILLO_TEST_DATA_DIR, QUILLO_CORPUS_DIR}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".doc") paths.push_back(entry.path());
  }
  std::vector<std::string> documents;
  for (const auto &path : paths) documents.push_back(file_bytes(path));
  std::vector<options_ptr> settings;
  for (const char *format : {"text", "html", "latex", "markdown"}) {
    for (const char *encoding : {"utf-8", "8bit", "cp1251"}) {
      settings.push_back(new_options());
      quillo_options_set_format(settings.back().get(), format);
      ASSERT_EQ(QUILLO_OK, quillo_options_set_encoding(settings.back().get(), encoding));
      quillo_options_set_all_stories(settings.back().get(), 1);
      quillo_options_set_output_time(settings.back().get(), 1000000000);
    }
  }
  std::vector<job> jobs;
  for (const std::string &bytes : documents)
    for (const options_ptr &options : settings) jobs.push_back({&bytes, options.get()});
  const std::vector<std::string> alone = run_jobs(jobs, 0, false);
  const int thread_count = 4;
  std::vector<std::vector<std::string>> together(thread_count);
  std::vector<std::thread> threads;
  for (int t = 0; t < thread_count; ++t)
    threads.emplace_back(
        [&, t] { together[t] = run_jobs(jobs, jobs.size() * t / thread_count, t % 2 == 1); });
  for (std::thread &thread : threads) thread.join();
  for (int t = 0; t < thread_count; ++t)
    for (size_t i = 0; i < jobs.size(); ++i)
      EXPECT_TRUE(together[t][i] == alone[i]) << "thread " << t << ", job " << i;
}

}  // namespace

// A document with pictures converted through the interface: their files
// written to the media folder, numbered on from the files already there so
// that documents never overwrite each other; embedded where HTML can show
// them; a folder that cannot be made reported with the output whole.
TEST(ApiTest, PicturesWrittenToTheMediaFolderOrEmbedded) {
  picture_files files;
  files.png = tiny_png();
  files.jpeg = "\xFF\xD8\xFF\xE0" + std::string(3, 'j');
  files.emf = "\x01\x00\x00\x00" + std::string(10, 'e');
  files.wmf = std::string("\x01\x00\x09\x00", 4);
  const std::string bytes = build_compound_file(picture_document(files)).bytes;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillo_api_media_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "image2.gif") << "a file of the user's";
  std::ofstream(folder / "image9x.png") << "no name of quillo's";

  options_ptr options = new_options();
  quillo_options_set_format(options.get(), "markdown");
  EXPECT_EQ(QUILLO_BAD_ARGUMENT, quillo_options_set_media_folder(options.get(), ""));
  ASSERT_EQ(QUILLO_OK, quillo_options_set_media_folder(options.get(), folder.c_str()));
  quillo_status status;
  const std::string first = converted(bytes, options.get(), &status);
  EXPECT_EQ(QUILLO_OK, status);
  const std::string second = converted(bytes, options.get(), &status);
  EXPECT_EQ(QUILLO_OK, status);
  const std::string f = folder.string() + "/";
  EXPECT_NE(std::string::npos, first.find("![Alt \\<text\\>](" + f + "image3.png)")) << first;
  EXPECT_NE(std::string::npos, first.find("](" + f + "image7.emf)")) << first;
  EXPECT_NE(std::string::npos, second.find("![Alt \\<text\\>](" + f + "image8.png)")) << second;
  EXPECT_EQ(files.png, file_bytes(folder / "image3.png"));
  EXPECT_EQ(files.jpeg, file_bytes(folder / "image4.jpg"));
  EXPECT_EQ(files.png, file_bytes(folder / "image8.png"));
  EXPECT_EQ(files.emf, file_bytes(folder / "image10.emf"));
  EXPECT_EQ("a file of the user's", file_bytes(folder / "image2.gif"));

  // Embedded: the PNG and the JPEG in the page, the metafiles left out
  // (there is no media folder).
  options_ptr embedding = new_options();
  quillo_options_set_format(embedding.get(), "html");
  quillo_options_set_embed_media(embedding.get(), 1);
  const std::string page = converted(bytes, embedding.get(), &status);
  EXPECT_EQ(QUILLO_OK, status);
  EXPECT_NE(std::string::npos, page.find("<IMG SRC=\"data:image/jpeg;base64,/9j/4Gpqag==\" ALT=\"Picture 2\">"))
      << page;
  EXPECT_NE(std::string::npos, page.find("<IMG SRC=\"data:image/png;base64,iVBORw0KGgo")) << page;
  EXPECT_EQ(std::string::npos, page.find("emf")) << page;

  // A media folder that is a file: the output whole, the failure said.
  quillo_options_set_media_folder(options.get(), (folder / "image2.gif").c_str());
  quillo_document *document = nullptr;
  ASSERT_EQ(QUILLO_OK, quillo_open_memory(bytes.data(), bytes.size(), options.get(), &document));
  EXPECT_EQ(1, quillo_damaged_pictures(document));
  std::string out;
  EXPECT_EQ(QUILLO_MEDIA_FAILED, quillo_convert(document, options.get(), append, &out));
  EXPECT_STREQ("could not create the media folder", quillo_message(document));
  EXPECT_NE(std::string::npos, out.find("image2.gif/image1.png")) << out;
  quillo_close(document);
  std::filesystem::remove_all(folder);
}
