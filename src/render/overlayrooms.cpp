/*
 * Draws the sub room, the taskbar, the "any" room and the verb coin over the game picture. Each
 * comes from a room index in the engine state and is skipped when its flag is off or the index
 * names no room. Each can draw the room's main image, its shown objects, the inventory when the
 * room has an item map, and the text lines bound with that room's kind number. Positions subtract
 * the room's own scroll so that room coordinates land on screen; only the coin room is placed at
 * coinpos instead.
 */
#include "render/overlayrooms.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "render/drawobjects.h"
#include "render/scenecanvas.h"
#include "render/text.h"
#include "state/imageslots.h"
#include "state/mainvars.h"

namespace eng {

namespace {

// How the texts bound to an overlay room stand: `binded` kind, the room whose name a kind-1 text
// must name, the shift on top of the room's own scroll position, the alpha.
struct Textplace {
  // As the callers pass it, kind 1 is the sub room, 2 the menu room, 3 the any room and 4 the
  // taskbar.
  int32_t binded = 0;
  const Rroom* bindroom = nullptr;
  float dx = 0, dy = 0;
  uint8_t alpha = 255;
};

// An index of 0 or below, or an absent room, gives null, and each caller then draws nothing.
const Rroom* overlayroom(int32_t index) {
  const Engine& st = state();
  return index >= 1 && st.rooms.has(index) ? &st.rooms.get(index) : nullptr;
}

void drawroomtexts(const Rroom& room, const Textplace& place) {
  const Engine& st = state();
  for (int32_t i = 1; i <= st.textlines.hi(); ++i) {
    const RTextline& t = st.textlines.get(i);
    if (t.binded != place.binded || !t.zeigen || t.showntext.empty()) continue;
    // The text's bindtext must also equal the room's name, but only when bindroom is set.
    if (place.bindroom && t.bindtext != place.bindroom->name) continue;
    drawtext(t.showntext, uint32_t(t.farbe), t.fontnum, t.pos.x - float(room.position.X) + place.dx,
             t.pos.y - float(room.position.Y) + place.dy, place.alpha, t.align);
  }
}

// The objects that show (named, in a state above 0) in slot order.
void drawobjects(int32_t index) {
  Engine& st = state();
  const Rroom& room = st.rooms.get(index);
  // Never goes beyond maxobj or beyond the table's highest slot.
  const int32_t last = std::min<int32_t>(room.maxobj, room.objekt.hi());
  for (int32_t slot = 1; slot <= last; ++slot) {
    const Rroomobj& o = room.objekt.get(slot);
    if (o.instance.empty() || o.zustand <= 0) continue;
    // Points st.drawobject at the slot in the engine's own table for the drawroomobject call that
    // follows.
    st.drawobject = &st.rooms[index].objekt[slot];
    drawroomobject(slot, index);
  }
}

void drawmainimage(const char* prefix, const Rroom& room, float x, float y, uint32_t colour) {
  const int32_t slot = imageindex(prefix, room.mainimage, false);
  if (slot != -1) drawslotat(plat::services().canvas, slot, x, y, colour);
}

bool mouseshidden() { return state().cutmode.incutscene && state().cuthidemouse; }

bool menuroomnamed(const Rroom& room) {
  return !state().menuroomname.empty() && state().menuroomname == room.name;
}

void drawsubroom() {
  const Engine& st = state();
  const Rroom* room = overlayroom(st.subroomindex);
  if (!st.subroomshown || st.subroomalpha == 0 || !room) return;
  drawmainimage("sub", *room, float(-room->position.X), float(-room->position.Y),
                uint32_t(st.subroomcolor));
  drawobjects(st.subroomindex);
  if (room->has_itemmap)
    drawinventory(st.playername, st.subroomindex, 0, 0, uint32_t(st.subroomcolor), st.subroomalpha,
                  0, 0);
  // Kind-2 texts show only when this room is the named menu room; an empty menuroomname matches no
  // room.
  if (menuroomnamed(*room)) drawroomtexts(*room, {2, nullptr, 0, 0, st.subroomalpha});
  drawroomtexts(*room, {1, room, 0, 0, st.subroomalpha});
}

void drawtaskbar() {
  const Engine& st = state();
  const Rroom* room = overlayroom(st.taskbarroomindex);
  if (mouseshidden() || st.textmode.intextscene || !st.taskbarenabled || st.menuopen ||
      st.menuroomopen || !room)
    return;
  const uint32_t colour = uint32_t(st.transparency) + 0xFFFFFFu;
  // The slide pushes the bar down. With gameheight 480, taskbarheight 60 and slide 0, top is 420;
  // with slide 60 it is 480, below the picture.
  const int32_t top = st.gameheight - st.taskbarheight + st.taskbarslide;
  drawmainimage("tas", *room, float(-room->position.X), float(top - room->position.Y), colour);
  drawobjects(st.taskbarroomindex);
  if (room->has_itemmap)
    drawinventory(st.playername, st.taskbarroomindex, st.taskbarheight, st.taskbarslide, colour,
                  st.transparencyalpha, 0, 0);
  // The kind-4 texts move with the bar by the same top offset.
  drawroomtexts(*room, {4, nullptr, 0, float(top), st.transparencyalpha});
}

void drawanyroom() {
  const Engine& st = state();
  const Rroom* room = overlayroom(st.anyroomindex);
  if (st.anyroomname.empty() || mouseshidden() || st.textmode.intextscene || st.menuroomopen ||
      !room)
    return;
  // This room has no main picture and no inventory, only objects and kind-3 texts.
  drawobjects(st.anyroomindex);
  drawroomtexts(*room, {3, nullptr, 0, 0, st.transparencyalpha});
}

void drawcoinroom() {
  const Engine& st = state();
  const Rroom* room = overlayroom(st.coinroomindex);
  if (!st.coinroomshown || st.coinroomalpha == 0 || !room) return;
  // Placed at coinpos rather than at the negative scroll position the other rooms use.
  drawmainimage("coi", *room, float(st.coinpos.X), float(st.coinpos.Y), uint32_t(st.coinroomcolor));
  drawobjects(st.coinroomindex);
  if (room->has_itemmap)
    drawinventory(st.playername, st.coinroomindex, 0, 0, uint32_t(st.coinroomcolor),
                  st.coinroomalpha, st.coinpos.X, st.coinpos.Y);
  if (menuroomnamed(*room)) drawroomtexts(*room, {2, nullptr, 0, 0, st.coinroomalpha});
}

}  // namespace

// Each room drawn later lies over the earlier ones.
void drawoverlayrooms() {
  drawsubroom();
  drawtaskbar();
  drawanyroom();
  drawcoinroom();
}

}  // namespace eng
