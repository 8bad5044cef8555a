// Pictures of a generated Word document (see picture_document.h): each
// marked in the text where it stands, its file written as it was embedded,
// damaged records and shapes without a picture left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "cfb_builder.h"
#include "driver/media_reference.h"
#include "input/word/word_document.h"
#include "picture_document.h"
#include "word_formatting.h"

namespace {

std::string read_all(std::streambuf *buf) {
  std::istream in(buf);
  std::string out;
  for (int c; (c = in.get()) != EOF;) out.push_back(static_cast<char>(c));
  return out;
}

// The file that media writes for picture number.
std::string picture_file(const media_source &media, size_t number) {
  std::FILE *f = std::tmpfile();
  EXPECT_TRUE(media.write(number, f));
  std::string bytes(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  EXPECT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  return bytes;
}

std::unique_ptr<document_buffer> open_bytes(const std::string &bytes, bool pictures) {
  word_open_status status;
  return open_word_document(std::make_unique<std::istringstream>(bytes), false, &status, false,
                            pictures);
}

}  // namespace

TEST(PicturesTest, FindsInlineAndFloatingPicturesAndWritesTheirFiles) {
  picture_files files;
  files.png = tiny_png() + std::string(70000, 'p');  // more than one stretch written
  files.jpeg = "\xFF\xD8\xFF\xE0" + std::string(300, 'j');
  files.emf = "\x01\x00\x00\x00" + std::string(70000, 'e');
  files.wmf = std::string("\x01\x00\x09\x00", 4) + std::string(40, 'w');
  const std::string bytes = build_compound_file(picture_document(files)).bytes;

  auto doc = open_bytes(bytes, true);
  ASSERT_TRUE(doc);
  EXPECT_EQ("a\x0FP1 png Alt <text>\x0F\x01"
            "b\x0FP2 jpg Picture 2\x0F\x08"
            "c\x0FP3 emf \x0F\x01"
            "d\x01"
            "e\x0FP4 wmf \x0F\x01"
            "f\x01"
            "g\x0FP5 emf \x0F\x01\r",
            read_all(doc.get()));
  const media_source *media = doc->media();
  ASSERT_NE(nullptr, media);
  ASSERT_EQ(5u, media->count());
  EXPECT_EQ(1u, media->damaged());
  EXPECT_STREQ("jpg", media->extension(2));
  EXPECT_EQ(files.png, picture_file(*media, 1));
  EXPECT_EQ(files.jpeg, picture_file(*media, 2));
  EXPECT_EQ(files.emf, picture_file(*media, 3));
  // A placeable header: the key, a box of 1440 by 720 twips at 1440 a
  // inch, and the checksum of its words.
  const std::string wmf = picture_file(*media, 4);
  EXPECT_EQ(std::string("\xD7\xCD\xC6\x9A\0\0\0\0\0\0\xA0\x05\xD0\x02\xA0\x05\0\0\0\0", 20),
            wmf.substr(0, 20));
  EXPECT_EQ(files.wmf, wmf.substr(22));
  // The bomb stops at the size it declares.
  EXPECT_EQ(std::string(1000, '\0'), picture_file(*media, 5));

  // Without pictures asked for, the text is as it stands and there are none.
  auto plain = open_bytes(bytes, false);
  ASSERT_TRUE(plain);
  EXPECT_EQ(nullptr, plain->media());
  EXPECT_EQ("a\x01" "b\x08" "c\x01" "d\x01" "e\x01" "f\x01" "g\x01\r", read_all(plain.get()));

  // A PNG whose checksum fails, or that ends before its end chunk, is
  // written as it is, its mark saying that it may not decode.
  for (std::string broken : {tiny_png(), tiny_png().substr(0, 40)}) {
    broken[broken.size() == 40 ? 20 : 40] ^= 1;
    files.png = broken;
    auto damaged = open_bytes(build_compound_file(picture_document(files)).bytes, true);
    ASSERT_TRUE(damaged);
    EXPECT_EQ("a\x0FP1? png Alt <text>\x0F\x01", read_all(damaged.get()).substr(0, 22));
    EXPECT_EQ(broken, picture_file(*damaged->media(), 1));
  }
}

// The output refers to the media folder from the output file's folder; the
// standard output stream and an absolute folder take the folder as given.
TEST(PicturesTest, MediaFolderAsTheOutputRefersToIt) {
  struct {
    const char *folder, *output, *expected;
  } cases[] = {
      {"pics", "page.html", "pics"},
      {"pics/here", "out/page.html", "../pics/here"},
      {"out/pics", "out/page.html", "pics"},
      {"pics", "-", "pics"},
      {"/tmp/pics", "out/page.html", "/tmp/pics"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.expected, media_reference(c.folder, c.output)) << c.folder << " " << c.output;
}

// A Word 6/95 picture: its record (a shorter header) in the main stream,
// located by the Word 6 sprm, holding a Windows metafile.
TEST(PicturesTest, Word6MetafilePicture) {
  word_layout layout;
  layout.nfib = 104;
  layout.pieces = {{"x\x01y\r", false}};
  auto streams = word_streams(layout);
  std::string &main = streams.front().second;
  word_formatting f;
  f.fonts = {{"Times New Roman", 0}};
  const std::string placeholder("\x44\x04\x78\x56\x34\x12", 6);
  f.runs = {{1, ""}, {1, placeholder}, {2, ""}};
  add_word6_formatting(&main, f);
  const std::string wmf = std::string("\x01\x00\x09\x00", 4) + std::string(30, 'w');
  std::string picf(0x3A, '\0');
  put_u32(&picf, 0, static_cast<uint32_t>(picf.size() + wmf.size()));
  put_u16(&picf, 4, 0x3A);
  put_u16(&picf, 6, 8);
  put_u16(&picf, 0x1C, 1440);  // no extent: the size in twips
  put_u16(&picf, 0x1E, 720);
  const size_t sprm_at = main.find(placeholder);
  ASSERT_NE(std::string::npos, sprm_at);
  put_u32(&main, sprm_at + 2, static_cast<uint32_t>(main.size()));
  main += picf + wmf;

  auto doc = open_bytes(build_compound_file(streams).bytes, true);
  ASSERT_TRUE(doc);
  EXPECT_EQ("x\x0FP1 wmf \x0F\x01y\r", read_all(doc.get()));
  ASSERT_NE(nullptr, doc->media());
  ASSERT_EQ(1u, doc->media()->count());
  const std::string file = picture_file(*doc->media(), 1);
  EXPECT_EQ(std::string("\xA0\x05\xD0\x02", 4), file.substr(10, 4));
  EXPECT_EQ(wmf, file.substr(22));
}
