// The demo game the build writes for `./setup.sh run`: its description folder goes through the
// generator, and what comes out must read back through the game-file readers without a single
// note, with every picture, font page and script target it names really there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "gamefiles/apply001.h"
#include "gamefiles/apply002.h"
#include "gamefiles/apply003.h"
#include "gamefiles/loader.h"
#include "gamefiles/loadsound.h"
#include "gamefiles/password.h"
#include "gamefiles/readfontdata.h"
#include "gamegen/gamegen.h"
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"
#include "platform/imagedecode.h"
#include "shell/connect.h"
#include "state/codepage.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/statenames.h"
#include "state/textfile.h"
#include "demofixture.h"
#include "support/headless.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using testing_support::kDemoFolder;

class DemoGame : public ::testing::Test {
 protected:
  void SetUp() override {
    description = gamegen::readDescription(kDemoFolder);
    gamegen::writeGame(description, data());
    archives = plat::makeZipArchives([this](const std::string& l) { archivelog.push_back(l); });
    ASSERT_TRUE(description.password);
    archives->setPassword(gamegen::passwordBytes(*description.password));
  }

  fs::path data() const { return tmp / "data"; }
  plat::Archive& archive(const std::string& name) { return archives->open(data() / name); }

  // A text entry of an archive as the engine reads it: decoded from the game's code page.
  Lines textEntry(plat::Archive& from, const std::string& name) {
    auto bytes = from.read(name);
    if (!bytes) ADD_FAILURE() << name << " is missing";
    return eng::splitlines(eng::decodecp(bytes.value_or(""), description.codepage));
  }
  Lines gameFile(const std::string& name) { return textEntry(archive("game.dat"), name); }

  // The three readers' parse and apply steps, in the loader's order, on a fresh state.
  void load() {
    eng::resetstate();
    e().gamewidth = description.width;
    e().gameheight = description.height;
    g1 = eng::parsegame001(gameFile("game.001"));
    ASSERT_TRUE(g1.accepted);
    eng::applygame001(g1);
    g2 = eng::parsegame002(gameFile("game.002"));
    eng::applygame002(g2);
    g3 = eng::parsegame003(gameFile("game.003"));
    eng::applygame003(g3);
  }

  static eng::Engine& e() { return eng::state(); }

  // A picture of the pool as gfx.dat holds it, decoded.
  plat::Picture picture(const std::string& name) {
    std::string file = eng::imagefilename(name);
    auto bytes = archive("gfx.dat").read(file);
    if (!bytes) ADD_FAILURE() << file << " is not in gfx.dat";
    plat::DecodeResult d = plat::decodePictureBytes(bytes.value_or(""), "png");
    if (!d.picture) ADD_FAILURE() << file << ": " << d.error;
    return d.picture.value_or(plat::Picture{});
  }

  testing_support::TempDir tmp;
  gamegen::GameDescription description;
  std::vector<std::string> archivelog;
  std::unique_ptr<plat::Archives> archives;
  eng::Game001 g1;
  eng::Game002 g2;
  eng::Game003 g3;
};

// Every picture name the loaded world uses: cursors, items, object and character frames, rooms.
std::set<std::string> picturesUsed() {
  const eng::Engine& s = eng::state();
  std::set<std::string> names;
  auto add = [&](const std::string& n) {
    if (!n.empty()) names.insert(n);
  };
  auto frames = [&](const auto& table) {
    for (long long f = table.lo(); f <= table.hi(); ++f)
      add(table.get(f).image1), add(table.get(f).image2);
  };
  for (long long k = s.mouserec.frame.lo(); k <= s.mouserec.frame.hi(); ++k)
    add(s.mouserec.frame.get(k));
  for (int i = 1; i <= s.itemcount; ++i)
    for (int k = 1; k <= 500; k += 2) add(s.items.get(i).frame.get(k));  // image, script, ...
  for (int o = 1; !s.objects.get(o).name.empty(); ++o) frames(s.objects.get(o).frame);
  for (int c = 1; !s.characters.get(c).name.empty(); ++c) frames(s.characters.get(c).frame);
  for (int r = 1; r <= s.roomcount; ++r)
    add(s.rooms.get(r).mainimage), add(s.rooms.get(r).paraimage);
  return names;
}

const eng::Rroom& room(const std::string& name) {
  for (int r = 1; r <= eng::state().roomcount; ++r)
    if (eng::state().rooms.get(r).name == name) return eng::state().rooms.get(r);
  throw std::runtime_error("no room " + name);
}

// The walk-map row a foot line at y lies in, as the depth layers take it: whole by truncation
// at exactly .5, by rounding otherwise.
int depthrow(double y) {
  double r = y / eng::state().walkcell;
  return r - std::floor(r) == 0.5 ? int(std::floor(r)) : int(std::lround(r));
}

struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// Where a room object's picture lies, from its definition's size.
Box objectbox(const eng::Rroomobj& o) {
  const eng::Robj& def = eng::state().objects.get(o.sourcenum);
  return {o.position.x, o.position.y, o.position.x + def.width, o.position.y + def.height};
}

}  // namespace

TEST_F(DemoGame, ReadsBackWithoutASingleNote) {
  load();
  EXPECT_TRUE(g2.notes.empty()) << g2.notes.front();
  EXPECT_TRUE(g3.notes.empty()) << g3.notes.front();
  // The version line is the only thing the readers have to say about the demo.
  EXPECT_EQ(e().konsole.liste, Lines{"\xC2\xA6Game.dat opened.. Fileversion : 3.3."});
  EXPECT_FALSE(archive("game.dat").read("game.004"));  // one language only
  EXPECT_TRUE(archivelog.empty()) << archivelog.front();
}

TEST_F(DemoGame, HasTwoRoomsMiraAndAnIntroCutscene) {
  load();
  ASSERT_EQ(e().roomcount, 2);
  EXPECT_EQ(e().rooms.get(1).name, "garden");
  EXPECT_EQ(e().rooms.get(2).name, "cottage");
  EXPECT_EQ(e().rooms.get(1).maxobj, 6);
  EXPECT_EQ(e().rooms.get(2).maxobj, 4);
  ASSERT_EQ(e().roomcharcount, 1);
  const auto& mira = e().roomchars.get(1);
  EXPECT_EQ(mira.instance, "mira");
  EXPECT_EQ(mira.iswhere, "garden");
  EXPECT_EQ(e().characters.get(mira.sourcenum).name, "mira");
  EXPECT_EQ(e().itemcount, 1);
  EXPECT_EQ(e().items.get(1).name, "key");
  EXPECT_EQ(e().fontcount, 1);
  EXPECT_EQ(e().startscene, "intro");
  EXPECT_EQ(e().cutscenes.get(1).name, "intro");
  EXPECT_FALSE(e().cutscenes.get(1).skript.empty());
}

TEST_F(DemoGame, MiraStartsOnAWalkableCellFacingRight) {
  load();
  const auto& mira = e().roomchars.get(1);
  // Her foot point, once the loader has added the animation's middle to the stored position.
  EXPECT_FLOAT_EQ(mira.position.x, 150);
  EXPECT_FLOAT_EQ(mira.position.y, 410);
  EXPECT_EQ(mira.aktion, 3);
  int cell = e().walkcell;
  EXPECT_EQ(room("garden").walkmap.blocked(150 / cell + 1, 410 / cell + 1), 0);
}

TEST_F(DemoGame, EveryWalkAndBeamTargetOfTheScriptsIsWalkable) {
  load();
  // walkto(self;x;y...) in a room's object scripts, beamto(self;room;x;y...) anywhere.
  std::regex walk(R"(walkto\(self;(\d+);(\d+))"), beam(R"(beamto\(self;(\w+);(\d+);(\d+))");
  int targets = 0;
  for (const auto& block : g3.blocks) {
    for (const auto& line : block.lines) {
      std::smatch m;
      if (std::regex_search(line, m, walk) && block.kind == eng::ScriptKind::object) {
        ++targets;
        EXPECT_EQ(room(block.room).walkmap.blocked(std::stoi(m[1]), std::stoi(m[2])), 0) << line;
      }
      if (std::regex_search(line, m, beam)) {
        ++targets;
        EXPECT_EQ(room(m[1]).walkmap.blocked(std::stoi(m[2]), std::stoi(m[3])), 0) << line;
      }
    }
  }
  EXPECT_GT(targets, 0);
}

TEST_F(DemoGame, EveryPictureIsInThePoolAndInGfxDat) {
  load();
  auto used = picturesUsed();
  EXPECT_GT(used.size(), 40u);  // the rooms, Mira's frames, the cursors, the key
  auto& gfx = archive("gfx.dat");
  for (const auto& name : used) {
    std::string file = eng::imagefilename(name);
    ASSERT_NE(file, "-1") << name << " is not in the image pool";
    EXPECT_TRUE(gfx.read(file)) << file << " is not in gfx.dat";
  }
}

// Every sound the scripts name -- the rooms' music, walk sounds, the voices of spoken lines --
// is in its pool and in the archive the engine unpacks it from.
TEST_F(DemoGame, EverySoundTheScriptsNameIsPooledAndInItsArchive) {
  load();
  auto musicfile = [&](const std::string& name) {
    for (int k = 1; k <= e().musicpoolcount; ++k)
      if (e().musicstore.name.get(k) == name) return name + "." + e().musicstore.endung.get(k);
    return std::string();
  };
  auto soundfile = [](const std::string& name) { return eng::soundfilename(name); };
  struct Use {
    const char* pattern;  // the command, its sound name in the first group
    std::function<std::string(const std::string&)> file;
    const char* archive;
  };
  const std::vector<Use> uses = {
      {R"(\bplaymusic\((\w+))", musicfile, "music.dat"},
      {R"(\bsetwalksound\(\w+;(\w+)\))", soundfile, "sfx.dat"},
      {R"((?:^|[^\w])speech\([^;)]*;[^;)]*;(\w+))", soundfile, "sfx.dat"},
      {R"(\boffspeech\([^;)]*;[^;)]*;[^;)]*;(\w+))", soundfile, "sfx.dat"},
  };
  for (const Use& use : uses) {
    const std::regex command(use.pattern);
    int found = 0;
    for (const auto& block : g3.blocks)
      for (const auto& line : block.lines) {
        std::smatch m;
        if (!std::regex_search(line, m, command) || m[1] == "dontwait") continue;
        ++found;
        const std::string file = use.file(m[1]);
        ASSERT_FALSE(file.empty()) << m[1] << " is not in the pool (" << line << ")";
        EXPECT_TRUE(archive(use.archive).read(file)) << file << " is not in " << use.archive;
      }
    EXPECT_GT(found, 0) << use.pattern;
  }
}

// Each room's main picture is open (clear pixels) onto a parallax layer drawn behind it: an
// opaque picture wider than the room, which the engine scrolls at half the room's speed.
TEST_F(DemoGame, EachRoomLiesOverAWiderParallaxLayer) {
  load();
  for (int r = 1; r <= e().roomcount; ++r) {
    const eng::Rroom& rm = e().rooms.get(r);
    SCOPED_TRACE(rm.name);
    ASSERT_FALSE(rm.paraimage.empty());
    plat::Picture main = picture(rm.mainimage), para = picture(rm.paraimage);
    EXPECT_EQ(main.width, rm.width);
    EXPECT_EQ(main.height, rm.height);
    EXPECT_GT(para.width, main.width);
    EXPECT_GE(para.height, main.height);
    auto clear = [](uint32_t p) { return p >> 24 == 0; };
    EXPECT_TRUE(std::none_of(para.pixels.begin(), para.pixels.end(), clear));
    long long open = std::count_if(main.pixels.begin(), main.pixels.end(), clear);
    EXPECT_GT(open, 100 * 50) << "the parallax layer would not show";
    EXPECT_LT(open, (long long)main.pixels.size() / 2) << "the room would be mostly parallax";
  }
}

// Every room has room objects in all three view styles; a depth-sorted one stands in the layer
// of its picture's foot line, as a character standing there would.
TEST_F(DemoGame, RoomsHaveObjectsInAllThreeViewStyles) {
  load();
  for (int r = 1; r <= e().roomcount; ++r) {
    const eng::Rroom& rm = e().rooms.get(r);
    SCOPED_TRACE(rm.name);
    std::set<int> styles;
    for (int n = 1; n <= rm.maxobj; ++n) {
      const eng::Rroomobj& o = rm.objekt.get(n);
      SCOPED_TRACE(o.instance);
      ASSERT_GT(o.sourcenum, 0);
      EXPECT_GT(o.zustand, 0);
      styles.insert(o.viewstyle);
      if (o.viewstyle != 1) {
        EXPECT_EQ(o.viewpoint, 0);
        continue;
      }
      EXPECT_GE(o.viewpoint, 1);
      EXPECT_LE(o.viewpoint, 48);
      EXPECT_EQ(o.viewpoint, depthrow(objectbox(o).bottom));
    }
    EXPECT_EQ(styles, (std::set<int>{0, 1, 2}));
  }
}

// Where Mira starts she stands in the depth order between a depth object behind her and one in
// front of her that covers part of her picture, so a frame shows the order.
TEST_F(DemoGame, MiraStandsBetweenDepthObjects) {
  load();
  const eng::Rroomchar& mira = e().roomchars.get(1);
  const eng::Rcharacter& def = e().characters.get(mira.sourcenum);
  const int a = mira.aktion;
  const Box body{mira.position.x - def.middle.get(a).X, mira.position.y - def.middle.get(a).Y,
                 mira.position.x - def.middle.get(a).X + def.width.get(a),
                 mira.position.y - def.middle.get(a).Y + def.height.get(a)};
  const int layer = depthrow(mira.position.y);
  const eng::Rroom& rm = room(mira.iswhere);
  int behind = 0, infront = 0;
  for (int n = 1; n <= rm.maxobj; ++n) {
    const eng::Rroomobj& o = rm.objekt.get(n);
    if (o.viewstyle != 1) continue;
    behind += o.viewpoint < layer;
    if (o.viewpoint > layer && objectbox(o).overlaps(body)) ++infront;
  }
  EXPECT_GT(behind, 0);
  EXPECT_GT(infront, 0);
}

// The start cutscene puts a text line on each room: written with textout, bound with bindtext.
TEST_F(DemoGame, EachRoomHasATextBoundToIt) {
  load();
  const eng::ScriptBlock* intro = nullptr;
  for (const auto& block : g3.blocks)
    if (block.kind == eng::ScriptKind::cutscene && block.name == e().startscene) intro = &block;
  ASSERT_NE(intro, nullptr);
  std::regex textout(R"(^textout\((\w+);([^;]+);\d+;\d+;\d+;)"),
      bind(R"(^bindtext\((\w+);(\w+)\))");
  std::set<std::string> written;
  std::map<std::string, std::string> bound;  // room -> line
  for (const auto& line : intro->lines) {
    std::smatch m;
    if (std::regex_search(line, m, textout)) written.insert(m[1]);
    if (std::regex_search(line, m, bind)) bound[m[2]] = m[1];
  }
  for (int r = 1; r <= e().roomcount; ++r) {
    const std::string& name = e().rooms.get(r).name;
    ASSERT_TRUE(bound.count(name)) << name;
    EXPECT_TRUE(written.count(bound[name])) << name;
  }
}

TEST_F(DemoGame, GameFontHasItsDescriptionAndPages) {
  load();
  auto inner = archive("fonts.dat").read("font.001");
  ASSERT_TRUE(inner);
  fs::path innerPath = tmp.write("font.001", *inner);
  auto& font = archives->open(innerPath);
  eng::FontData f = eng::parsefontdata(textEntry(font, eng::fontdatafile(1)), 1);
  ASSERT_GE(f.bmpcount, 1);
  EXPECT_GE(f.rowcount * f.colcount * f.bmpcount, 224);
  for (int page = 1; page <= f.bmpcount; ++page)
    EXPECT_TRUE(font.read("font1.pn" + std::to_string(page))) << page;
  // Every glyph fits its cell: it starts one pixel in.
  for (int w : f.charwidths) EXPECT_LE(w, f.patwidth - 1);
}

TEST_F(DemoGame, PasswordOfGame005OpensTheMediaArchives) {
  Lines game005 = gameFile("game.005");
  ASSERT_FALSE(game005.empty());
  EXPECT_EQ(eng::game005password(game005, eng::defaultdivisors),
            gamegen::passwordBytes(*description.password));
  // Without the password the media stay shut.
  auto plain = plat::makeZipArchives([](const std::string&) {});
  EXPECT_FALSE(plain->open(data() / "gfx.dat").read("garden.png"));
  EXPECT_TRUE(archive("gfx.dat").read("garden.png"));
}

TEST_F(DemoGame, LooseFilesLieBesideTheArchives) {
  for (const char* name : {"game.nfo", "font.png", "font.xml", "hole.png", "loading.png"})
    EXPECT_TRUE(fs::is_regular_file(data() / name)) << name;
  EXPECT_EQ(eng::readtextfile(data() / "game.nfo", 1252),
            (Lines{"Mira and the Cottage", "480", "640"}));
}

// The demo on the headless driver, wired as the program wires itself: it loads to the game
// with no error, every picture and font page it names decoded, its loading text drawn in the
// system font.
TEST_F(DemoGame, LoadsHeadlessIntoTheGame) {
  testing_support::HeadlessOptions o;
  o.program = tmp.path();  // the data folder lies beside the program
  o.documents = tmp / "documents";
  o.temp = tmp / "temp";
  fs::create_directories(o.documents);
  fs::create_directories(o.temp);
  o.video = testing_support::ffmpegvideo;
  testing_support::HeadlessEngine engine(o);
  ASSERT_TRUE(engine.started());
  ASSERT_TRUE(engine.rununtil([&] { return engine.st().gamestate == eng::kIngame; }, 2000));
  const eng::Engine& s = engine.st();
  EXPECT_TRUE(engine.boxes.boxes.empty()) << engine.boxes.boxes.front().text;
  EXPECT_FALSE(engine.closed());
  const auto& console = s.konsole.liste;
  for (const char* line :
       {"\xC2\xA6   2 Rooms.", "\xC2\xA6   1 Characters.", "\xC2\xA6   1 Items.",
        "\xC2\xA6   11 Objects.", "\xC2\xA6   4 Scripts.", "\xC2\xA6Gamefonts loaded (1)."})
    EXPECT_NE(std::find(console.begin(), console.end(), line), console.end()) << line;
  for (const std::string& line : console)
    EXPECT_EQ(line.find("cannot be read"), std::string::npos) << line;
  // The game font's pages are in the canvas's image list under their keys.
  const plat::ImageList& list = engine.canvas()->images();
  const eng::Rfont& font = s.fonts.get(1);
  ASSERT_GE(font.bmpcount, 1);
  for (int j = 1; j <= font.bmpcount; ++j)
    EXPECT_EQ(list.key(font.images.get(j)), "fon_" + std::to_string(j)) << j;
  EXPECT_GT(list.count(), 5);  // system pictures, the font page, the cursors, the key
  // The loading screen's status texts were drawn with the glyphs of the font beside the game.
  int glyphs = 0;
  for (const plat::CanvasCall& c : engine.canvas()->callsOf("texmap"))
    glyphs += c.imagekey == "systemfont";
  EXPECT_GT(glyphs, 20);
}
