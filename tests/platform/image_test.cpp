/*
 * Tests picture decoding and the ImageList store. Small helpers build the same 2 × 2 picture in
 * each file kind, either as hand-made bytes, through SDL and SDL_image savers or through OpenJPEG.
 * A table pairs each kind with its writer, file name and picture size, and one test writes every
 * file into a TempDir and compares decodePicture's pixels with quad2x2. Further tests feed raw
 * bytes to decodePictureBytes to cover transparency, unsupported kinds, damaged data and oversized
 * sizes. Fixture-based tests then cover ImageList's slot reuse, failure logging and device data,
 * and a parameterised test covers its alpha analysis.
 */
#include "platform/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <openjpeg-2.5/openjpeg.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "platform/imagedecode.h"
#include "support/casename.h"
#include "support/tempdir.h"

namespace {

using testing_support::TempDir;

// The 2 × 2 test picture every writer below stores: red, green / blue, white.
constexpr uint32_t quad2x2[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// Picks one byte of a test pixel in ARGB order: shift 16 gives red, 8 green, 0 blue, 24 alpha, so
// comp(0, 16) is 0xFF and comp(0, 8) is 0.
uint8_t comp(int i, int shift) { return uint8_t(quad2x2[i] >> shift); }

// Byte-order helpers for hand-written headers: le16(2) gives the bytes 02 00, be16(2) gives 00 02,
// and the 32-bit forms join two 16-bit halves in the matching order.
std::string le16(int v) { return {char(v & 255), char(v >> 8 & 255)}; }
std::string le32(uint32_t v) { return le16(int(v & 0xFFFF)) + le16(int(v >> 16)); }
std::string be16(int v) { return {char(v >> 8 & 255), char(v & 255)}; }
std::string be32(uint32_t v) { return be16(int(v >> 16)) + be16(int(v & 0xFFFF)); }

SDL_Surface* surface2x2() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < 4; ++i)
    static_cast<uint32_t*>(s->pixels)[(i / 2) * (s->pitch / 4) + i % 2] = quad2x2[i];
  return s;
}

void saveWith(const std::filesystem::path& file, const std::function<int(SDL_Surface*)>& save) {
  SDL_Surface* s = surface2x2();
  // A failed save stops the test with SDL's error message instead of leaving a missing file for
  // the decoder.
  ASSERT_EQ(save(s), 0) << SDL_GetError();
  SDL_FreeSurface(s);
}

std::string tga() {
  std::string h = std::string("\0\0\2\0\0\0\0\0\0\0\0\0", 12) + le16(2) + le16(2) + "\x20\x28";
  for (int i = 0; i < 4; ++i)
    h += {char(comp(i, 0)), char(comp(i, 8)), char(comp(i, 16)), char(255)};
  return h;
}

std::string pnm() {
  std::string s = "P6\n2 2\n255\n";
  // Each pixel is written red, green, blue.
  for (int i = 0; i < 4; ++i) s += {char(comp(i, 16)), char(comp(i, 8)), char(comp(i, 0))};
  return s;
}

std::string xpm() {
  // Four colours with one-character keys, laid out by the rows "rg" and "bw" to match quad2x2.
  return "/* XPM */\nstatic char * p[] = {\n\"2 2 4 1\",\n\"r c #FF0000\",\n\"g c #00FF00\",\n"
         "\"b c #0000FF\",\n\"w c #FFFFFF\",\n\"rg\",\n\"bw\"};\n";
}

// 24-bit PCX: per scan line the red, green and blue planes, every byte as a run of one.
std::string pcx() {
  std::string h = std::string("\x0A\x05\x01\x08", 4) + le16(0) + le16(0) + le16(1) + le16(1) +
                  le16(72) + le16(72) + std::string(48, '\0') + '\0' + '\x03' + le16(2) + le16(1) +
                  std::string(58, '\0');
  // Each of the two scan lines holds all its red bytes, then all green, then all blue.
  for (int y = 0; y < 2; ++y)
    for (int shift : {16, 8, 0})
      for (int x = 0; x < 2; ++x) h += {char(0xC1), char(comp(y * 2 + x, shift))};
  return h;
}

// Uncompressed RGB TIFF, one strip.
std::string tiff() {
  std::string px;
  for (int i = 0; i < 4; ++i) px += {char(comp(i, 16)), char(comp(i, 8)), char(comp(i, 0))};
  // Offsets follow the layout: the entry list starts at 8, so the three 8s are written at 8 + 2 +
  // 10 × 12 + 4 = 134 and the pixels at 140; entries must equal the number of entry calls below,
  // which is 10.
  const int entries = 10, ifd = 8, bps = ifd + 2 + entries * 12 + 4, data = bps + 6;
  // Each entry is 12 bytes: tag, type, count and a 4-byte value; the 12 passed to one entry equals
  // px's size, 4 pixels × 3 bytes.
  auto entry = [](int tag, int type, int count, uint32_t value) {
    bool inline16 = type == 3 && count == 1;  // a single short sits in the value's low half
    return le16(tag) + le16(type) + le32(count) +
           (inline16 ? le16(int(value)) + le16(0) : le32(value));
  };
  return std::string("II*\0", 4) + le32(ifd) + le16(entries) + entry(256, 3, 1, 2) +
         entry(257, 3, 1, 2) + entry(258, 3, 3, bps) + entry(259, 3, 1, 1) + entry(262, 3, 1, 2) +
         entry(273, 4, 1, data) + entry(277, 3, 1, 3) + entry(278, 3, 1, 2) + entry(279, 4, 1, 12) +
         entry(284, 3, 1, 1) + le32(0) + le16(8) + le16(8) + le16(8) + px;
}

// Raw, planar RGB Photoshop file.
std::string psd() {
  std::string s = "8BPS" + be16(1) + std::string(6, '\0') + be16(3) + be32(2) + be32(2) + be16(8) +
                  be16(3) + be32(0) + be32(0) + be32(0) + be16(0);
  // Planar: all four red bytes come first, then the green, then the blue.
  for (int shift : {16, 8, 0})
    for (int i = 0; i < 4; ++i) s += char(comp(i, shift));
  return s;
}

// One white pixel.
std::string gif() {
  return std::string(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
      35);
}

void jpeg2000(const std::filesystem::path& file, OPJ_CODEC_FORMAT format) {
  opj_image_cmptparm_t parms[3] = {};
  for (auto& p : parms) p.dx = p.dy = 1, p.w = p.h = 2, p.prec = 8;
  // Three 8-bit 2 × 2 components; the loop below fills component 0 with red, 1 with green and 2
  // with blue, since 16 - 8 × c gives shifts 16, 8 and 0.
  opj_image_t* img = opj_image_create(3, parms, OPJ_CLRSPC_SRGB);
  // opj_image_create leaves the image's outer bounds unset, so they are set here to the 2 × 2
  // extent.
  img->x1 = img->y1 = 2;
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 4; ++i) img->comps[c].data[i] = comp(i, 16 - 8 * c);
  opj_cparameters_t params;
  opj_set_default_encoder_parameters(&params);
  params.numresolution = 1;
  opj_codec_t* codec = opj_create_compress(format);
  opj_setup_encoder(codec, &params, img);
  opj_stream_t* stream = opj_stream_create_default_file_stream(file.c_str(), OPJ_FALSE);
  // The && chain stops at the first failing step, so encoding is never attempted after a failed
  // start.
  ASSERT_TRUE(opj_start_compress(codec, img, stream) && opj_encode(codec, stream) &&
              opj_end_compress(codec, stream));
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(img);
}

// One file kind to decode: its name for the trace, the file name to write, how to write it, the
// side length expected back and whether pixels may differ.
struct FormatCase {
  const char* kind;
  const char* file;
  std::function<void(const TempDir&, const std::filesystem::path&)> write;
  int size;    // side of the square picture
  bool lossy;  // compare loosely
};

using Writer = std::function<void(const TempDir&, const std::filesystem::path&)>;

// Adapts a byte-building function to a Writer; only the file name is used, so the file must lie
// directly in the TempDir.
Writer bytes(std::string (*make)()) {
  return [make](const TempDir& d, const std::filesystem::path& f) {
    d.write(f.filename().string(), make());
  };
}

// Adapts an SDL-style saver that takes a surface and a file name to the Writer signature.
Writer sdl(int (*save)(SDL_Surface*, const char*)) {
  return [save](const TempDir&, const std::filesystem::path& f) {
    saveWith(f, [&](SDL_Surface* s) { return save(s, f.c_str()); });
  };
}

Writer openjpeg(OPJ_CODEC_FORMAT format) {
  return [format](const TempDir&, const std::filesystem::path& f) { jpeg2000(f, format); };
}

std::vector<FormatCase> formats() {
  auto png = [](SDL_Surface* s, const char* f) { return IMG_SavePNG(s, f); };
  auto jpg = [](SDL_Surface* s, const char* f) { return IMG_SaveJPG(s, f, 100); };
  auto bmp = [](SDL_Surface* s, const char* f) { return SDL_SaveBMP(s, f); };
  // JPEG stays marked lossy even at quality 100; GIF is the one case of size 1.
  return {
      {"PNG", "p.png", sdl(png), 2, false},
      {"JPEG", "p.jpg", sdl(jpg), 2, true},
      {"BMP", "p.bmp", sdl(bmp), 2, false},
      {"TGA", "p.tga", bytes(tga), 2, false},
      {"PNM", "p.ppm", bytes(pnm), 2, false},
      {"XPM", "p.xpm", bytes(xpm), 2, false},
      {"PCX", "p.pcx", bytes(pcx), 2, false},
      {"TIFF", "p.tif", bytes(tiff), 2, false},
      {"PSD", "p.psd", bytes(psd), 2, false},
      {"GIF", "p.gif", bytes(gif), 1, false},
      // JPEG 2000 is found by its content, whatever the name.
      {"JP2", "p.dat", openjpeg(OPJ_CODEC_JP2), 2, false},
      {"J2K", "p.img", openjpeg(OPJ_CODEC_J2K), 2, false},
  };
}

TEST(PictureDecoding, EveryReadableKindDecodesToItsPixels) {
  TempDir dir;
  for (const FormatCase& c : formats()) {
    SCOPED_TRACE(c.kind);
    auto file = dir / c.file;
    c.write(dir, file);
    plat::DecodeResult r = plat::decodePicture(file);
    ASSERT_TRUE(r.picture) << r.error;
    ASSERT_EQ(r.picture->width, c.size);
    ASSERT_EQ(r.picture->height, c.size);
    // Shifts 0 to 24 check blue, green, red and alpha in turn.
    for (int shift = 0; shift < 32; shift += 8) {
      // A lossy kind smears a 2 × 2 picture's colours: compare its channel means only.
      int got = 0, want = 0;
      for (int i = 0; i < c.size * c.size; ++i) {
        int g = int(r.picture->pixels[i] >> shift & 255);
        // The one-pixel GIF is expected to be opaque white; every other case is compared against
        // quad2x2.
        int w = int((c.size == 1 ? 0xFFFFFFFF : quad2x2[i]) >> shift & 255);
        if (!c.lossy) {
          EXPECT_EQ(g, w) << "pixel " << i << " shift " << shift;
        }
        got += g, want += w;
      }
      EXPECT_NEAR(got / 4.0, want / 4.0, 20) << "shift " << shift;
    }
  }
}

TEST(PictureDecoding, TransparentGifColourBecomesAlpha) {
  // The one white pixel again, its palette entry marked transparent.
  std::string g = gif();
  g.insert(19, std::string("\x21\xF9\x04\x01\x00\x00\x00\x00", 8));
  // decodePictureBytes takes the bytes and a file extension instead of reading a file.
  plat::DecodeResult r = plat::decodePictureBytes(g, ".gif");
  ASSERT_TRUE(r.picture) << r.error;
  EXPECT_EQ(r.picture->pixels[0] >> 24, 0u);
}

TEST(PictureDecoding, KindsWithoutADecoderAreNamed) {
  const std::pair<std::string, std::string> cases[] = {
      {"DDS |\0\0\0", "DDS"},   {"\x8AMNG\r\n\x1A\n....", "MNG"}, {"\x8BJNG\r\n\x1A\n....", "JNG"},
      {"P7\nWIDTH 2\n", "PAM"}, {"PF\n2 2\n-1\n", "PFM"},
  };
  for (const auto& [bytes, kind] : cases) {
    // The extension claims PNG, yet the content decides: each case is expected back under its own
    // kind's name in unsupported.
    plat::DecodeResult r = plat::decodePictureBytes(bytes, ".png");
    EXPECT_FALSE(r.picture);
    EXPECT_EQ(r.unsupported, kind);
  }
  // An extension of DDS alone is enough to report the kind, even for bytes that match nothing.
  EXPECT_EQ(plat::decodePictureBytes("whatever", "DDS").unsupported, "DDS");
}

TEST(PictureDecoding, DamagedDataFailsWithAReason) {
  // Empty input, headers cut short and unrelated text must each fail with a non-empty error rather
  // than an empty result.
  const std::pair<std::string, std::string> cases[] = {
      {"", ".png"},
      {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR", ".png"},
      {std::string("\xFF\x4F\xFF\x51\0\0", 6), ".j2k"},
      {"8BPS\0\1", ".psd"},
      {"not a picture at all", ".bmp"},
  };
  for (const auto& [bytes, ext] : cases) {
    plat::DecodeResult r = plat::decodePictureBytes(bytes, ext);
    EXPECT_FALSE(r.picture) << ext;
    EXPECT_FALSE(r.error.empty()) << ext;
  }
}

TEST(PictureDecoding, OversizedHeaderIsRefusedBeforeAllocating) {
  // A PSD header claiming 100000 × 100000 pixels.
  std::string s = "8BPS" + be16(1) + std::string(6, '\0') + be16(3) + be32(100000) + be32(100000) +
                  be16(8) + be16(3) + be32(0) + be32(0) + be32(0) + be16(0);
  plat::DecodeResult r = plat::decodePictureBytes(s, ".psd");
  EXPECT_FALSE(r.picture);
}

TEST(PictureDecoding, OversizedPictureFromSdlImageIsRefused) {
  // The one-pixel GIF whose image claims to be 40000 pixels wide.
  std::string g = gif();
  g[24] = '\x40';
  g[25] = '\x9C';
  plat::DecodeResult r = plat::decodePictureBytes(g, ".gif");
  EXPECT_FALSE(r.picture);
  // The refusal is expected to come with this exact error text.
  EXPECT_EQ(r.error, "picture too large");
}

class ImageListTest : public ::testing::Test {
 protected:
  // The logger callback collects every message into logged; logged is declared before list, so it
  // exists by the time list is built.
  ImageListTest() : list([this](const std::string& s) { logged.push_back(s); }) {}
  std::filesystem::path png(const std::string& name) {
    auto f = dir / name;
    // Every file this helper writes is the 2 × 2 test picture, so widths and heights of 2 are
    // expected.
    saveWith(f, [&](SDL_Surface* s) { return IMG_SavePNG(s, f.c_str()); });
    return f;
  }
  TempDir dir;
  std::vector<std::string> logged;
  plat::ImageList list;
};

TEST_F(ImageListTest, LoadsUnderKeysWithSizesAndReusesTheLowestFreeIndex) {
  int a = list.load("roo_a", png("a.png"));
  int b = list.load("roo_b", png("b.png"));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(list.width(b), 2);
  EXPECT_EQ(list.height(b), 2);
  EXPECT_EQ(list.find("roo_b"), b);
  EXPECT_EQ(list.key(a), "roo_a");
  // After remove the slot is no longer valid, reports width 0 and its key is no longer found.
  list.remove(a);
  EXPECT_FALSE(list.valid(a));
  EXPECT_EQ(list.width(a), 0);
  EXPECT_EQ(list.find("roo_a"), -1);
  // The next load takes the lowest free index, slot 0 again, and count reports only the two live
  // entries.
  EXPECT_EQ(list.load("roo_c", png("c.png")), a);
  EXPECT_EQ(list.count(), 2);
}

TEST_F(ImageListTest, FailuresReturnMinusOneAndAreLoggedOnce) {
  // Three loads of the same missing file and two of a broken one must produce just two messages,
  // one per file, with no entry added.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.load("x", dir / "missing.png"), -1);
  dir.write("broken.png", "\x89PNG\r\n\x1A\n garbage");
  EXPECT_EQ(list.load("x", dir / "broken.png"), -1);
  EXPECT_EQ(list.load("x", dir / "broken.png"), -1);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("missing.png"), std::string::npos);
  EXPECT_NE(logged[1].find("broken.png"), std::string::npos);
  EXPECT_EQ(list.count(), 0);
}

TEST_F(ImageListTest, AKindWithoutDecoderIsLoggedOnceForAllItsFiles) {
  dir.write("a.dds", "DDS 1");
  dir.write("b.dds", "DDS 2");
  // Two different files of one undecodable kind share a single message.
  EXPECT_EQ(list.load("a", dir / "a.dds"), -1);
  EXPECT_EQ(list.load("b", dir / "b.dds"), -1);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("DDS"), std::string::npos);
}

TEST_F(ImageListTest, DeviceDataGoesWithItsEntry) {
  int a = list.load("a", png("a.png"));
  auto token = std::make_shared<int>(1);
  *list.devicedata(a) = token;
  EXPECT_EQ(token.use_count(), 2);
  // Removing the entry releases that owner, and its slot is gone afterwards.
  list.remove(a);
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(list.devicedata(a), nullptr);
}

}  // namespace

TEST(PictureDecoding, SizeLimitsCoverSidesAndArea) {
  struct Case {
    long long w, h;
    bool ok;
  };
  // Sides above 32768 or equal to 0 fail; 32768 × 4096 and 16384 × 8192 are both 134217728 pixels
  // and pass, while 16952 × 21328 is 361552256 pixels and fails on area.
  const Case cases[] = {
      {1, 1, true},      {32768, 4096, true}, {16384, 8192, true},   {32769, 1, false},
      {1, 32769, false}, {0, 10, false},      {16952, 21328, false},  // a 129-byte GIF asked for
                                                                      // this: over 1 GB per copy
  };
  for (const Case& c : cases) EXPECT_EQ(plat::pictureSizeOk(c.w, c.h), c.ok) << c.w << " x " << c.h;
}

namespace {

// Rows of a 3-pixel-wide picture: alpha per row, the same across it unless `holerow` gives one
// clear pixel in that row.
struct AlphaCase {
  // Fields: the case name, each row's alpha, the row with a clear middle pixel or -1, the expected
  // first row and row count of the longest fully opaque run, and whether every alpha is 0 or 255.
  std::string name;
  std::vector<uint32_t> rowalpha;
  int holerow;
  std::array<int, 2> opaquerows;
  bool binary;
};

// Lets gtest print a case by its name alone.
void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }

class PictureAlpha : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(PictureAlpha, LongestOpaqueRunAndClearOrOpaquePixels) {
  const AlphaCase& c = GetParam();
  plat::Picture p{3, int(c.rowalpha.size()), {}};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < 3; ++x)
      p.pixels.push_back((y == c.holerow && x == 1 ? 0u : c.rowalpha[size_t(y)]) << 24 | 0x123456);
  plat::ImageList list;
  // add stores the picture directly, without a file or a logger.
  const int id = list.add("p", p);
  // Worked case longerSecondRun: rows 255, 0, 255, 255, 0 give runs of 1 and 2 rows, so the result
  // is first row 2 with 2 rows; on equal runs the first one is kept.
  EXPECT_EQ(list.opaqueRows(id), c.opaquerows);
  // A row of alpha 128, as in softRow, both breaks the opaque run and makes the alpha not binary.
  EXPECT_EQ(list.binaryAlpha(id), c.binary);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureAlpha,
                         ::testing::ValuesIn(std::vector<AlphaCase>{
                             {"allOpaque", {255, 255, 255, 255}, -1, {0, 4}, true},
                             {"allClear", {0, 0, 0}, -1, {0, 0}, true},
                             {"clearTop", {0, 0, 255, 255, 255}, -1, {2, 3}, true},
                             {"longerSecondRun", {255, 0, 255, 255, 0}, -1, {2, 2}, true},
                             {"firstOfEqualRuns", {255, 255, 0, 255, 255}, -1, {0, 2}, true},
                             {"holeSplitsARun", {255, 255, 255, 255, 255}, 1, {2, 3}, true},
                             {"softRow", {255, 128, 255, 255}, -1, {2, 2}, false},
                         }),
                         testing_support::NameFrom<&AlphaCase::name>{});

}  // namespace
