// The current room from back to front: parallax and main picture, the room objects of the three
// view styles, the floor reflections, the 48 depth layers where objects, wall mirrors and the
// characters meet, particles in their layer, the frame animation, the room's texts and the
// lightning bolts.
//
// The order is worked out first, as a list of steps read from the state alone, then drawn; the
// list is rebuilt every frame in fixed space.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace eng {

struct Rroom;
struct Rroomchar;

inline constexpr int32_t kDepthLayers = 48;

enum class stepkind : uint8_t {
  parallax,
  particles,  // index: the particle layer 4 back .. 1 front
  mainimage,
  object,       // index: room-object slot
  floorshape,   // index: fx shape 1..3, its floor-reflection target
  mirrorshape,  // index: fx shape 1..3, its wall-mirror target
  character,    // index: instance in roomchars
  movie,
  roomtexts,
  lightning,
};

struct scenestep {
  stepkind kind;
  bool mirrored = false;  // a character facing left drawn as its right side flipped
  int16_t layer = 0;      // the depth layer 1..48 of a depth-sorted step, else 0
  int16_t index = 0;
  bool operator==(const scenestep&) const = default;
};

struct sceneorder {
  // A room holds at most 200 objects, 3 fx shapes and 127 instances that count here; each
  // appears once, beside the fixed steps.
  static constexpr int32_t kCapacity = 200 + 2 * 3 + 127 + 16;
  std::array<bool, kDepthLayers + 1> flagged{};  // by layer, 1..48
  std::array<scenestep, kCapacity> steps{};
  int32_t count = 0;

  void add(const scenestep& s) {
    if (count < kCapacity) steps[std::size_t(count++)] = s;
  }
  const scenestep* begin() const { return steps.data(); }
  const scenestep* end() const { return steps.data() + count; }
};

// The walk-map row of an instance, a real number: its foot less the cell move still to go.
long double depthrow(const Rroomchar& instance);

// The depth layer of a row or view point: truncated when its fraction is exactly one half,
// rounded otherwise, kept within 1..48.
int32_t depthlayer(long double row);

// A room text's colour (red in the low byte) lit by the room: each byte times the room's light
// of its colour over 255, rounded.
uint32_t roomtextcolour(int32_t farbe, const Rroom& room);

// What the current room shows, in drawing order (the loaded room must be `currentroom`).
sceneorder roomorder();

// Draws the current room: the steps of roomorder(), back to front.
void drawroom();

}  // namespace eng
