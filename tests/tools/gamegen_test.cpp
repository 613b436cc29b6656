/*
 * Tests the game generator end to end. writeGame turns a GameDescription into a data folder
 * holding game.dat, the media archives, fonts.dat, game.nfo and loose files, and readDescription
 * builds that description from a folder. Each test reopens the output through the zip archives
 * object, setting the password first wherever the media must be read. The fixture shares one temp
 * folder, the log of lines the archives report, and the archives object, which a test replaces
 * whenever it rewrites the folder. The PNG and WAV helpers are checked by decoding their output
 * with the SDL loaders.
 */
#include "gamegen/gamegen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "gamefiles/password.h"
#include "gamegen/media.h"
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using gamegen::File;
using gamegen::GameDescription;
using testing_support::TempDir;

// Each test gets a fresh TempDir. log gathers every line the archives object reports, and tests
// assert it stays empty when nothing should go wrong. tmp and log are declared before archives, so
// both exist before its logging lambda can run.
class GameGenTest : public ::testing::Test {
 protected:
  // A game with a little of everything; the texts are only carried, never read here.
  GameDescription smallGame() {
    GameDescription g;
    g.texts = {{"game.001", "3.3\n"}, {"game.002", "x\n"}, {"game.003", "y\n"}};
    // The name mixes a backslash folder with upper case. A later test extracts it as plain
    // "door.png", so lookup there ignores both case and folder.
    g.gfx = {{"Sub\\Door.PNG", gamegen::makePng(2, 2, gamegen::Rgba{255, 0, 0, 255})}};
    g.sfx = {{"step.wav", gamegen::makeTone(0.05)}};
    g.music = {{"theme.ogg", "not really ogg"}};
    g.movie = {{"intro.avi", "not really avi"}};
    return g;
  }
  fs::path data() { return tmp / "data"; }
  // The returned reference belongs to the current archives object and must not be kept once
  // archives is replaced.
  plat::Archive& open(const std::string& name) { return archives->open(data() / name); }
  std::string readEntry(const std::string& archive, const std::string& name) {
    // A missing entry becomes "<missing>", so the EXPECT_EQ fails with readable output instead of
    // dereferencing an empty optional.
    return open(archive).read(name).value_or("<missing>");
  }

  TempDir tmp;
  std::vector<std::string> log;
  std::unique_ptr<plat::Archives> archives =
      plat::makeZipArchives([this](const std::string& l) { log.push_back(l); });
};

TEST_F(GameGenTest, ThePasswordOfGame005RoundTripsThroughTheGenerator) {
  std::string edges = std::string(4, 'a') + "\xC2\x8E" +  // U+008E = 142, divisor 7's largest
                      std::string(4, 'b') + "\xC3\xBF" +  // U+00FF in the divisor-3 run
                      std::string(4, 'c') + "\xC3\x87" +  // U+00C7 = 199, divisor 5's largest
                      std::string(4, 'd') + "\xC3\xB9";   // U+00F9 = 249, divisor 4's largest
  // Each case pairs a password with the divisors that both the writer and the decoder must use.
  struct Case {
    std::string password;
    eng::archivedivisors divisors;
  } cases[] = {
      {"abcdefghijklmnopqrst", eng::defaultdivisors},
      {"\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01",
       eng::defaultdivisors},
      {edges, eng::defaultdivisors},
      {"P@ss w0rd;with\"odd'!", eng::defaultdivisors},
      {"\xC3\xA9t\xC3\xA9-caf\xC3\xA9-\xC3\xBC\xC3\xB6\xC3\xA4-\xC3\x9F\xC3\xB1xyzab",
       {3, 3, 3, 3}},
  };
  // Each case writes its folder from scratch, so no file from the previous case survives.
  for (const auto& c : cases) {
    GameDescription g = smallGame();
    g.password = c.password;
    g.divisors = c.divisors;
    fs::remove_all(data());
    gamegen::writeGame(g, data());
    // A fresh archives object, so the password set by the previous case cannot carry over.
    archives = plat::makeZipArchives([this](const std::string& l) { log.push_back(l); });
    // As the loader does it: game.005 from the plain game.dat, then the media with its password.
    auto game005 = open("game.dat").read("game.005");
    ASSERT_TRUE(game005) << c.password;
    // 62 bytes are the 60 digits plus CR LF. The substr(0, 60) below drops the line end before
    // decoding.
    EXPECT_EQ(game005->size(), 62u);  // 60 digits and CR LF
    // Decoding must use the same divisors as the writer. The last case uses {3, 3, 3, 3}, so a
    // mismatch on either side shows up there.
    std::string password = eng::game005password({game005->substr(0, 60)}, c.divisors);
    // The password is compared with passwordBytes rather than the UTF-8 text, because the
    // generator stores each character as a single byte.
    EXPECT_EQ(password, gamegen::passwordBytes(c.password));
    archives->setPassword(password);
    EXPECT_EQ(readEntry("music.dat", "theme.ogg"), "not really ogg") << c.password;
    EXPECT_EQ(readEntry("movie.dat", "intro.avi"), "not really avi") << c.password;
    // extract returns how many files it wrote. Here it is 1, for the one sound in smallGame.
    EXPECT_EQ(open("sfx.dat").extract({"step.wav"}, tmp.path()), 1) << c.password;
  }
}

// With no password set, every media archive extracts nothing. game.dat still reads, with its text
// converted to CR LF.
TEST_F(GameGenTest, MediaArchivesNeedThePasswordGameDatNever) {
  GameDescription g = smallGame();
  g.password = "abcdefghijklmnopqrst";
  gamegen::writeGame(g, data());
  for (const char* media : {"gfx.dat", "sfx.dat", "music.dat", "movie.dat"})
    EXPECT_EQ(open(media).extract({"*.*"}, tmp.path()), 0) << media;
  EXPECT_EQ(readEntry("game.dat", "game.001"), "3.3\r\n");
}

// Four passwords to refuse: one too short, one of 21 characters (the accepted ones have 20), and
// two of 20 characters whose first character the conversion or the game.005 encoder rejects.
TEST_F(GameGenTest, APasswordGame005CannotCarryWritesNothing) {
  for (const std::string bad : {"short", "abcdefghijklmnopqrstu",
                                "\xC5\x81"
                                "bcdefghijklmnopqrst",
                                "\xC2\x8F"
                                "bcdefghijklmnopqrst"}) {
    GameDescription g = smallGame();
    g.password = bad;
    try {
      gamegen::writeGame(g, data());
      ADD_FAILURE() << "accepted " << bad;
    } catch (const std::runtime_error& e) {
      // Refused for the password, by the game.005 encoder or by the byte conversion.
      const std::string message = e.what();
      EXPECT_TRUE(message.starts_with("game.005: ") || message.starts_with("password: "))
          << message;
    }
    // Refusal leaves no data folder at all, so validation must finish before any file is written.
    EXPECT_FALSE(fs::exists(data())) << bad;
  }
}

// Without a password, game.dat holds only the three texts and the gfx entry extracts. An empty log
// means the archives reported nothing.
TEST_F(GameGenTest, WithoutAPasswordThereIsNoGame005AndTheMediaArePlain) {
  gamegen::writeGame(smallGame(), data());
  EXPECT_EQ(open("game.dat").list(),
            (std::vector<std::string>{"game.001", "game.002", "game.003"}));
  EXPECT_EQ(open("gfx.dat").extract({"door.png"}, tmp.path()), 1);
  EXPECT_TRUE(fs::exists(tmp / "door.png"));
  EXPECT_TRUE(log.empty());
}

// The title goes into the code page, and game.nfo gets CR LF lines. In texts, a bare LF or lone CR
// becomes CR LF, an existing CR LF stays, and a final line without an end gains one. Raw game
// files are stored byte for byte.
TEST_F(GameGenTest, GameTextsAreInTheCodePageWithCrLf) {
  GameDescription g;
  g.title = "Caf\xC3\xA9 Noir";
  g.height = 200;
  g.width = 320;
  g.texts = {{"game.001", "3.3\nCaf\xC3\xA9\r\nlast"}, {"game.004", "a\rb\n\n"}};
  g.rawGameFiles = {{"game.002", "cut in the mid"}, {"game.001x", "\x01\x02"}};
  gamegen::writeGame(g, data());
  EXPECT_EQ(TempDir::read(data() / "game.nfo"), "Caf\xE9 Noir\r\n200\r\n320\r\n");
  EXPECT_EQ(readEntry("game.dat", "game.001"), "3.3\r\nCaf\xE9\r\nlast\r\n");
  EXPECT_EQ(readEntry("game.dat", "game.004"), "a\r\nb\r\n\r\n");
  EXPECT_EQ(readEntry("game.dat", "game.002"), "cut in the mid");
  EXPECT_EQ(readEntry("game.dat", "game.001x"), "\x01\x02");
}

// Each case sets a code page and expects the converted bytes plus CR LF. The last case shows a
// character outside the page becoming '?'.
TEST_F(GameGenTest, TextsFollowTheGamesCodePage) {
  struct Case {
    int codepage;
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {1252, "\xE2\x82\xAC 5", "\x80 5\r\n"},      // the euro sign
      {1251, "\xD0\x94\xD0\xB0", "\xC4\xE0\r\n"},  // Cyrillic De, a
      {1250,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "\xA3\xF3"
       "d\x9F\r\n"},                // Polish
      {1252, "\xD0\x94", "?\r\n"},  // not in the code page
  };
  for (const auto& c : cases) {
    GameDescription g;
    g.codepage = c.codepage;
    g.texts = {{"game.001", c.utf8}};
    fs::remove_all(data());
    gamegen::writeGame(g, data());
    // The archives object is built here with a null logger.
    archives = plat::makeZipArchives(nullptr);
    EXPECT_EQ(readEntry("game.dat", "game.001"), c.bytes) << c.codepage << " " << c.utf8;
  }
}

// Each font number becomes an inner archive inside fonts.dat: font 1 as font.001 and font 10 as
// font.0010. Each inner archive holds that font's own files.
TEST_F(GameGenTest, FontsDatHoldsOneInnerArchivePerFont) {
  GameDescription g = smallGame();
  g.password = "abcdefghijklmnopqrst";
  g.fonts = {{1, {{"fontdata.001", "1\r\n"}, {"font1.pn1", "page"}}},
             {10, {{"fontdata.0010", "2\r\n"}, {"font10.pn1", "p1"}, {"font10.pn2", "p2"}}}};
  gamegen::writeGame(g, data());
  archives->setPassword(gamegen::passwordBytes(*g.password));
  auto fonts = tmp / "fonts";
  fs::create_directories(fonts);
  // Two entries, one inner archive per font. The inner archive for font 10 then yields its three
  // files.
  EXPECT_EQ(open("fonts.dat").extract({"*.*"}, fonts), 2);
  auto& font10 = archives->open(fonts / "font.0010");
  EXPECT_EQ(font10.extract({"*.*"}, fonts), 3);
  EXPECT_EQ(TempDir::read(fonts / "fontdata.0010"), "2\r\n");
  EXPECT_EQ(TempDir::read(fonts / "font10.pn2"), "p2");
  EXPECT_EQ(archives->open(fonts / "font.001").read("font1.pn1"), "page");
}

// All five media archives are written and open even with no entries. Loose files land directly in
// the data folder.
TEST_F(GameGenTest, EveryArchiveIsWrittenEvenWhenEmpty) {
  GameDescription g;
  g.texts = {{"game.001", "3.3"}};
  g.looseFiles = {{"hole.png", gamegen::makePng(1, 1, gamegen::Rgba{})}};
  gamegen::writeGame(g, data());
  for (const char* name : {"gfx.dat", "sfx.dat", "music.dat", "fonts.dat", "movie.dat"}) {
    EXPECT_TRUE(open(name).isOpen()) << name;
    EXPECT_TRUE(open(name).list().empty()) << name;
  }
  EXPECT_TRUE(fs::exists(data() / "hole.png"));
  EXPECT_TRUE(log.empty());
}

// Builds a description folder with every kind of input, plus notes.txt, which the generator must
// not copy.
class DescriptionTest : public GameGenTest {
 protected:
  fs::path describe() {
    tmp.write("desc/game.nfo", "My Game\n200\n320\n");
    tmp.write("desc/game.001", "3.3\n");
    tmp.write("desc/game.002", "two\n");
    tmp.write("desc/game.003", "three\n");
    tmp.write("desc/password", "abcdefghijklmnopqrst\n");
    tmp.write("desc/gfx/rooms/Hall.png", "hall");
    tmp.write("desc/gfx/door.png", "door");
    tmp.write("desc/sfx/step.wav", "step");
    tmp.write("desc/music/theme.ogg", "theme");
    tmp.write("desc/fonts/serif/fontdata.002", "9\n");
    tmp.write("desc/fonts/serif/font2.pn1", "page");
    tmp.write("desc/font.png", "fontpng");
    tmp.write("desc/font.xml", "<font/>");
    tmp.write("desc/hole.png", "hole");
    tmp.write("desc/loading.jpg", "loading");
    tmp.write("desc/notes.txt", "not part of the game");
    return tmp / "desc";
  }
};

TEST_F(DescriptionTest, AFolderBecomesAGame) {
  GameDescription g = gamegen::readDescription(describe());
  EXPECT_EQ(g.title, "My Game");
  EXPECT_EQ(g.height, 200);
  EXPECT_EQ(g.width, 320);
  // The trailing newline in the password file is not part of the password.
  EXPECT_EQ(g.password, "abcdefghijklmnopqrst");
  ASSERT_EQ(g.fonts.size(), 1u);
  EXPECT_EQ(g.fonts[0].number, 2);
  gamegen::writeGame(g, data());
  EXPECT_EQ(TempDir::read(data() / "game.nfo"), "My Game\r\n200\r\n320\r\n");
  // The listing keeps the subfolder and the original case, while the read below finds the same
  // entry as "hall.png".
  EXPECT_EQ(open("gfx.dat").list(), (std::vector<std::string>{"door.png", "rooms/Hall.png"}));
  // The raw password works here because it is plain ASCII, so it matches its byte form.
  archives->setPassword(*g.password);
  EXPECT_EQ(readEntry("gfx.dat", "hall.png"), "hall");
  // The font entry is itself a zip, so it starts with the "PK" signature.
  EXPECT_EQ(readEntry("fonts.dat", "font.002").substr(0, 2), "PK");
  EXPECT_EQ(readEntry("game.dat", "game.002"), "two\r\n");
  for (const char* loose : {"font.png", "font.xml", "hole.png", "loading.jpg"})
    EXPECT_TRUE(fs::exists(data() / loose)) << loose;
  EXPECT_FALSE(fs::exists(data() / "notes.txt"));
}

// Each case rebuilds the folder, spoils one thing, and expects the error text to name the file,
// line or font folder at fault. The error may come from readDescription or from writeGame.
TEST_F(DescriptionTest, AMalformedFolderNamesTheFile) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* named;
  } cases[] = {
      {"no game.002", [](const fs::path& d) { fs::remove(d / "game.002"); }, "game.002"},
      {"bad height", [&](const fs::path&) { tmp.write("desc/game.nfo", "T\nhigh\n320\n"); },
       "game.nfo line 2"},
      {"short nfo", [&](const fs::path&) { tmp.write("desc/game.nfo", "T\n200\n"); }, "game.nfo"},
      {"font without data", [](const fs::path& d) { fs::remove(d / "fonts/serif/fontdata.002"); },
       "serif"},
      {"password not UTF-8", [&](const fs::path&) { tmp.write("desc/password", "\xFF\xFE"); },
       "password"},
  };
  for (const auto& c : cases) {
    fs::remove_all(tmp / "desc");
    c.spoil(describe());
    try {
      gamegen::writeGame(gamegen::readDescription(tmp / "desc"), data());
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(MadeMedia, PngsDecodeToTheirPixels) {
  std::vector<gamegen::Rgba> pixels;
  // Each row is 300 × 4 bytes plus one filter byte, 1201 in all. 100 rows make 120100 bytes, past
  // the 65535-byte limit of one stored block. The alpha is 0 on the first pixel of each row and
  // 255 elsewhere, and the red is i % 256.
  for (int i = 0; i < 300 * 100; ++i)  // over 64 KiB of rows: several stored blocks
    pixels.push_back(
        {static_cast<uint8_t>(i % 256), 10, 200, static_cast<uint8_t>(i % 300 ? 255 : 0)});
  std::string png = gamegen::makePng(300, 100, pixels);
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  ASSERT_NE(s, nullptr) << IMG_GetError();
  // ABGR8888 puts the bytes in memory as R, G, B, A on a little-endian host, matching the indexing
  // below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  EXPECT_EQ(rgba->w, 300);
  EXPECT_EQ(rgba->h, 100);
  // The sampled indexes cover both row starts (0 and 300), a row end (299) and the last pixel
  // (29999).
  for (int i : {0, 1, 299, 300, 12345, 29999}) {
    const auto* p =
        static_cast<const uint8_t*>(rgba->pixels) + (i / 300) * rgba->pitch + (i % 300) * 4;
    EXPECT_EQ(p[0], pixels[i].r) << i;
    EXPECT_EQ(p[1], 10) << i;
    EXPECT_EQ(p[2], 200) << i;
    EXPECT_EQ(p[3], pixels[i].a) << i;
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  // Three pixels for a 2 × 2 image is a size mismatch and must throw.
  EXPECT_THROW(gamegen::makePng(2, 2, std::vector<gamegen::Rgba>(3)), std::invalid_argument);
}

TEST(MadeMedia, WavsDecodeToTheirSamples) {
  std::string wav = gamegen::makeWav({0, 1000, -1000, 32767, -32768, 5}, 11025, 2);
  SDL_AudioSpec shape;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &shape,
                           &buf, &len),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(shape.freq, 11025);
  EXPECT_EQ(shape.channels, 2);
  EXPECT_EQ(shape.format, AUDIO_S16LSB);
  // Six 16-bit samples make 12 bytes. Index 4 is the fifth sample, -32768.
  ASSERT_EQ(len, 12u);
  EXPECT_EQ(reinterpret_cast<int16_t*>(buf)[4], -32768);
  SDL_FreeWAV(buf);
  // A 44-byte header plus 22050 data bytes for half a second at 22050 Hz.
  EXPECT_EQ(gamegen::makeTone(0.5, 22050).size(), 44u + 22050u);
}

// Debian's unzip tests the media archives with the game's password, as the benchmarks do.
TEST_F(GameGenTest, UnzipReadsTheEncryptedArchives) {
  // Skips the test when the unzip command cannot be run.
  if (std::system("unzip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no unzip";
  GameDescription g = smallGame();
  g.password = "abcdefghijklmnopqrst";
  gamegen::writeGame(g, data());
  for (const char* name : {"game.dat", "gfx.dat", "sfx.dat", "music.dat"}) {
    // -tqq tests the archive quietly and -P supplies the password. The path is single-quoted for
    // the shell, while the all-letter password needs no quoting.
    std::string cmd = "unzip -tqq -P " + *g.password + " '" + (data() / name).string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << name;
  }
}

}  // namespace
