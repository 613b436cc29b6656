/*
 * Builds the two text files of a one-room game from a SceneRoom and later puts that room on screen
 * without any script. game001 swaps the image list for the room's pictures. game002 writes one
 * object definition per room object and one per distinct particle picture, then a definition and
 * an instance for each character, then the room "hall". showsceneroom finds these again by the
 * same names ("o_", "c_", "p_" prefixes and "hall"), loads their pictures through the loader's
 * image batches and fills the engine's room, character and particle records as an entered room
 * would hold them.
 */
#include "support/scenegame.h"

#include <filesystem>
#include <map>
#include <set>

#include "gamefiles/loadermedia.h"
#include "gamegen/media.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/gamelines.h"
#include "support/testgame.h"

namespace testing_support {

namespace {

using gamelines::Lines;

// Each state or animation has 30 frame slots and each character 36 animations. The block writers
// and showsceneroom's anipos loop both rely on these counts.
constexpr int kFrames = 30;
constexpr int kAnimations = 36;

std::string objectname(const SceneObject& o) { return "o_" + o.instance; }
std::string charactername(const SceneCharacter& c) { return "c_" + c.instance; }
std::string particlename(const std::string& picture) { return "p_" + picture; }

// Returns a static empty picture with width and height 0 when no picture has that name.
const ScenePicture& pictureof(const SceneRoom& room, const std::string& name) {
  for (const ScenePicture& p : room.pictures)
    if (p.name == name) return p;
  static const ScenePicture none;
  return none;
}

// The 30 frames of one state or animation: the picture in frame 1 at the top-left corner, the
// others empty, so the state never moves on.
void appendframes(Lines& l, const std::string& picture) {
  // Only frame 1 names the picture. The other 29 frames are empty, so nothing changes from frame
  // to frame.
  for (int f = 1; f <= kFrames; ++f) gamelines::append(l, {f == 1 ? picture : "", "", "0;0;0;0;"});
}

Lines objectblock(const std::string& name, const ScenePicture& picture) {
  // Sizes are kept at least 1, so an object whose picture is missing (width 0 from pictureof) is
  // still 1×1.
  Lines l = {"//Object " + name, std::to_string(std::max(picture.width, 1)),
             std::to_string(std::max(picture.height, 1)), "0"};
  // Ten states, and only state 1 shows the picture.
  for (int s = 1; s <= 10; ++s) {
    appendframes(l, s == 1 ? picture.name : "");
    l.push_back("10");
  }
  return l;
}

Lines characterblock(const SceneCharacter& c) {
  // The only varying header line is the definition's zoom, which comes last. The other lines are
  // the same for every character.
  Lines l = {"//Character " + charactername(c),
             "255",
             "4",
             "0",
             "0",
             "0",
             "0",
             "",
             ";;;;;;;;;;;;;;;;;;;",
             "1",
             std::to_string(c.zoom)};
  // All 36 animations repeat the same cell size, foot point and picture, so whichever animation is
  // current draws the same cell.
  for (int a = 1; a <= kAnimations; ++a) {
    gamelines::append(l, {std::to_string(c.cellw), std::to_string(c.cellh),
                          std::to_string(c.middlex), std::to_string(c.middley)});
    appendframes(l, c.picture);
    l.push_back("10");
  }
  return l;
}

Lines roomblock(const SceneRoom& r) {
  // The room is always named "hall", which is the name game002's character instances and
  // showsceneroom's lookup use.
  Lines l = {"//Room hall",
             std::to_string(r.width),
             std::to_string(r.height),
             std::to_string(r.positionx),
             std::to_string(r.positiony),
             std::to_string(r.deepline1),
             std::to_string(r.deepline2),
             std::to_string(r.zoomfactor),
             r.mainpicture,
             r.parallax,
             "0",
             std::to_string(r.light[0]) + ";" + std::to_string(r.light[1]) + ";" +
                 std::to_string(r.light[2])};
  for (int i = 0; i < 3; ++i)  // no effect shapes
    gamelines::append(l, {"0;", "0", "", "0", "0", "0", "1", "0;0;0;0;0;0;0;0"});
  gamelines::append(l, {"0", "0;0;0;0;;;", ""});
  // Each placed object refers by name to the definition that game002 writes under the same
  // objectname.
  for (const SceneObject& o : r.objects)
    gamelines::append(
        l, {";;Roomobject " + o.instance, objectname(o), std::to_string(o.x), std::to_string(o.y),
            "1", std::to_string(o.viewstyle), std::to_string(o.viewpoint), "0"});
  return l;
}

std::string game001(const SceneRoom& r) {
  Lines l = gamelines::game001(0);
  // The lines strictly between "Images :" and "Sounds :" are replaced. Erasing comes before
  // inserting at the same index `from`, so the new list lands right after the heading.
  const size_t from = gamelines::indexof(l, "Images :") + 1;
  const size_t to = gamelines::indexof(l, "Sounds :");
  Lines images;
  // Each name is paired with name + ".png", which is the file name writescenegame stores the
  // picture under.
  for (const ScenePicture& p : r.pictures) gamelines::append(images, {p.name, p.name + ".png"});
  l.erase(l.begin() + long(from), l.begin() + long(to));
  l.insert(l.begin() + long(from), images.begin(), images.end());
  return gamelines::text(l);
}

std::string game002(const SceneRoom& r) {
  std::vector<Lines> blocks;
  for (const SceneObject& o : r.objects)
    blocks.push_back(objectblock(objectname(o), pictureof(r, o.picture)));
  // The set gives each particle picture a single definition even when several particles share it.
  // showsceneroom then finds that definition through particlename.
  std::set<std::string> sparks;
  for (const SceneParticle& p : r.particles)
    if (sparks.insert(p.picture).second)
      blocks.push_back(objectblock(particlename(p.picture), pictureof(r, p.picture)));
  for (const SceneCharacter& c : r.characters) blocks.push_back(characterblock(c));
  for (const SceneCharacter& c : r.characters) {
    // The file holds the cell's top-left corner; the loader adds the foot point.
    blocks.push_back(gamelines::roomcharblock(c.instance, charactername(c), "hall",
                                              c.footx - c.middlex, c.footy - c.middley,
                                              c.direction));
  }
  // The room block comes last, after every definition and instance it could name.
  blocks.push_back(roomblock(r));
  return gamelines::text(gamelines::game002(blocks));
}

template <typename Table>
int32_t indexnamed(const Table& table, int32_t last, const std::string& name) {
  // Searches slots 1 to `last` inclusive, skips empty slots, and returns -1 when no name matches.
  for (int32_t k = 1; k <= last; ++k)
    if (table.has(k) && table.get(k).name == name) return k;
  return -1;
}

}  // namespace

std::string pngof(int width, int height, const std::function<uint32_t(int, int)>& colour) {
  // Sizes are multiplied as size_t so large pictures do not overflow int.
  std::vector<gamegen::Rgba> px(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t c = colour(x, y);
      // Unpacks ARGB into RGBA order. For example, 0x80FF0000 gives r=255, g=0, b=0, a=128.
      px[size_t(y) * size_t(width) + size_t(x)] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c),
                                                   uint8_t(c >> 24)};
    }
  return gamegen::makePng(width, height, px);
}

ScenePicture scenepicture(const std::string& name, int width, int height,
                          const std::function<uint32_t(int, int)>& colour) {
  return {name, width, height, pngof(width, height, colour)};
}

HeadlessOptions writescenegame(const TempDir& dir, const SceneRoom& room) {
  TestGame game;
  game.width = room.gamewidth;
  game.height = room.gameheight;
  game.texts["game.001"] = game001(room);
  game.texts["game.002"] = game002(room);
  // Pictures go into the game's graphics under name + ".png", matching the image list that game001
  // writes.
  for (const ScenePicture& p : room.pictures) game.gfx.push_back({p.name + ".png", p.png});
  return writetestgame(dir, game);
}

void showsceneroom(const SceneRoom& scene) {
  eng::Engine& st = eng::state();
  const eng::LoaderFolders f{std::filesystem::path(st.exefolder) / "data",
                             std::filesystem::path(st.tempfolder)};
  // Looks for "hall" among the first 1000 room slots.
  st.currentroom = indexnamed(st.rooms, 1000, "hall");
  eng::Rroom& room = st.rooms[st.currentroom];
  // Copying the room's light into lightist switches the room light on.
  room.lightist = room.light;
  // Parallax and room-object pictures are loaded under the key "roo", and the main picture follows
  // under the same key.
  eng::imagebatch(f, "roo", eng::roomobjectimages(room), room.paraimage);
  eng::imagebatch(f, "roo", {room.mainimage});

  for (const SceneCharacter& c : scene.characters) {
    int32_t i = 1;
    while (i <= eng::kRoomcharPassCap && st.roomchars.get(i).instance != c.instance) ++i;
    if (i > eng::kRoomcharPassCap) continue;
    eng::Rroomchar& rc = st.roomchars[i];
    // Each slot loads its picture under its own key; for example, slot 2 uses "cha2".
    eng::imagebatch(f, "cha" + std::to_string(i), {c.picture});
    rc.aktion = c.direction;
    // Every animation is set to position 1, so the instance stands in its first frame.
    for (int a = 1; a <= kAnimations; ++a) rc.anipos[a] = 1;
    // lightist is indexed from 1, so scene light[0..2] goes into lightist[1..3].
    for (int k = 0; k < 3; ++k) rc.lightist[k + 1] = uint8_t(c.light[size_t(k)]);
  }

  std::vector<std::string> sparks;
  for (const SceneParticle& p : scene.particles) sparks.push_back(p.picture);
  // All particle pictures are loaded in one batch under "par". Duplicates stay in the list.
  if (!sparks.empty()) eng::imagebatch(f, "par", sparks);
  st.particlesettings.particlelayer = scene.particlelayer;
  for (size_t k = 0; k < scene.particles.size(); ++k) {
    const SceneParticle& sp = scene.particles[k];
    // Particle slots start at 1, so scene particle k fills slot k + 1.
    eng::Rparticle& p = st.particles[int32_t(k + 1)];
    p.px = sp.x;
    p.py = sp.y;
    p.pangle = sp.angle;
    // The particle draws the definition that game002 wrote for its picture.
    p.pobject = indexnamed(st.objects, 1000, particlename(sp.picture));
    p.pstate = 1;
    p.pframe[1] = 1;
    p.pactive = true;
  }
  // The fade is marked full, so the frame is not drawn through a fade.
  st.fadestate = eng::kFadeFull;
}

}  // namespace testing_support
