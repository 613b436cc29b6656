// The screen effects' records of a save game, listed once: `kEffectlines` and `kZoomlines` hold
// the records' lines in file order, each line its fields in order, each field how it is written
// and where its value lives. The writer, the reader and the load walk these tables, so a field an
// effect gains is saved, read back and put in place once it has its place here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

#include "state/effectrecords.h"

namespace eng {

// The record as the file holds it: the effect state, and beside it the two values of the
// record that live elsewhere in the engine.
struct Savedeffects {
  Reffects fx;          // the fields the file holds; the rest zero
  double timerspeed{};  // the frame timer's speed
  bool antialias{};     // the engine's `antialias`
};

// Where a field's value lives: a member of the effect state, or one of the two beside it. The
// member's type is how the field is written: bool a flag ("-1" or "0"), uint32_t unsigned (the
// 32-bit pattern as 0..4294967295), int32_t a whole number, double a real.
using Effectmember = std::variant<bool Reffects::*, uint32_t Reffects::*, int32_t Reffects::*,
                                  double Reffects::*, bool Savedeffects::*, double Savedeffects::*>;

struct Effectfield {
  Effectmember member;
  // Set for a field the line may leave out at its end: the value it takes then.
  std::optional<int32_t> absent;
};

// One line of the record: its fields in file order.
class Effectline {
 public:
  static constexpr std::size_t kMostFields = 6;
  // More than kMostFields fields stop the table's compilation (saveeffects.cpp checks).
  constexpr Effectline(std::initializer_list<Effectfield> fields) : count_(fields.size()) {
    std::copy(fields.begin(), fields.begin() + std::min(count_, kMostFields), fields_.begin());
  }
  constexpr std::size_t size() const { return count_; }
  constexpr const Effectfield* begin() const { return fields_.data(); }
  constexpr const Effectfield* end() const { return fields_.data() + count_; }

 private:
  std::size_t count_;
  std::array<Effectfield, kMostFields> fields_{};
};

using Effectlines = std::span<const Effectline>;

// The effects record's lines after its "f" and "-1" lines.
extern const std::array<Effectline, 14> kEffectlines;
// The zoom record's lines after its "1" line: the black room, then the zoom.
extern const std::array<Effectline, 2> kZoomlines;

// Calls use(value) with the field's value in s, a reference of the member's own type.
template <typename S, typename Use>
void visitfield(S& s, const Effectfield& field, Use&& use) {
  std::visit(
      [&]<typename C, typename T>(T C::*m) {
        if constexpr (std::is_same_v<C, Reffects>)
          use(s.fx.*m);
        else
          use(s.*m);
      },
      field.member);
}

// Copies every member of the effect state that the lines list.
void copyeffectfields(Reffects& to, const Reffects& from, Effectlines lines);

}  // namespace eng
