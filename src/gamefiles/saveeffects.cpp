/*
 * Builds the two constant tables that describe the effects record and the zoom record field by
 * field. Each field wraps a member pointer in Effectmember through a helper that accepts only its
 * own member type. A static_assert rejects any line longer than Effectline::kMostFields, because
 * the constructor would otherwise keep only the first six fields without complaint.
 * copyeffectfields walks the lines and copies each listed Reffects member from one state to
 * another.
 */
#include "gamefiles/saveeffects.h"

namespace eng {

namespace {

// The kinds of field, each taking only a member of its own type.
template <typename C>
constexpr Effectfield flag(bool C::*m) {
  return {Effectmember(std::in_place_type<bool C::*>, m), std::nullopt};
}
// Unlike flag and real, unsig and whole take only Reffects members, since Effectmember has no
// uint32_t or int32_t member of Savedeffects.
constexpr Effectfield unsig(uint32_t Reffects::*m) {
  return {Effectmember(std::in_place_type<uint32_t Reffects::*>, m), std::nullopt};
}
constexpr Effectfield whole(int32_t Reffects::*m) {
  return {Effectmember(std::in_place_type<int32_t Reffects::*>, m), std::nullopt};
}
template <typename C>
constexpr Effectfield real(double C::*m) {
  return {Effectmember(std::in_place_type<double C::*>, m), std::nullopt};
}
// A field the line may leave out at its end, read as `value` where it does.
constexpr Effectfield ifabsent(Effectfield f, int32_t value) {
  // The default is held as int32_t, so a flag's false is stored as 0.
  f.absent = value;
  return f;
}

using F = Reffects;
using S = Savedeffects;

}  // namespace

constexpr std::array<Effectline, 14> kEffectlines{{
    {flag(&F::fogon), unsig(&F::fogsoll), unsig(&F::fogist), flag(&F::fogfade)},
    {flag(&F::noiseon), unsig(&F::noisesoll), unsig(&F::noiseist), flag(&F::noisefade),
     whole(&F::noiseframe)},
    {flag(&F::colornoiseon), unsig(&F::colornoisesoll), unsig(&F::colornoiseist),
     flag(&F::colornoisefade), whole(&F::colornoiseframe)},
    {flag(&F::scanlineson), unsig(&F::scanlinesalpha)},
    {flag(&F::monitoron), unsig(&F::monitoralpha), whole(&F::monitorroll),
     whole(&F::monitorflicker)},
    {flag(&F::super8on), whole(&F::super8light)},
    {flag(&F::slowmotionon), whole(&F::slowmotionsoll), whole(&F::slowmotionist),
     flag(&F::slowmotionfade), real(&F::slowmotionspeed), real(&S::timerspeed)},
    {flag(&F::flipon), flag(&F::mirroron)},
    {flag(&F::bluron), whole(&F::blurlevel), flag(&S::antialias)},
    {flag(&F::bloomon), unsig(&F::bloomalpha), whole(&F::bloomstyle), flag(&F::bloomfade),
     flag(&F::bloomrising), real(&F::bloomist)},
    {flag(&F::heaton), flag(&F::heatfade)},
    {flag(&F::motionbluron), unsig(&F::motionbluralpha)},
    {flag(&F::druggedon), whole(&F::druggedrange)},
    // Negative and warp speed may be missing from the line: both off, the warp's alpha 60.
    {flag(&F::underwateron), ifabsent(flag(&F::negativon), false),
     ifabsent(flag(&F::warpspeedon), false), ifabsent(whole(&F::warpspeedalpha), 60)},
}};

constexpr std::array<Effectline, 2> kZoomlines{{
    {flag(&F::blackroom)},
    {flag(&F::zoomon), whole(&F::zoomx), whole(&F::zoomy), whole(&F::zoomsoll), whole(&F::zoomist)},
}};

namespace {

// This is constexpr so the static_assert can run it on the tables; it reads count_, which keeps
// the full initializer size even when the constructor copied fewer fields.
constexpr bool fits(Effectlines lines) {
  return std::ranges::all_of(
      lines, [](const Effectline& l) { return l.size() <= Effectline::kMostFields; });
}
static_assert(fits(kEffectlines) && fits(kZoomlines),
              "an effects line holds more fields than Effectline keeps");

}  // namespace

void copyeffectfields(Reffects& to, const Reffects& from, Effectlines lines) {
  for (const Effectline& fields : lines)
    for (const Effectfield& field : fields)
      std::visit(
          [&]<typename C, typename T>(T C::*m) {
            // Savedeffects fields such as timerspeed and antialias are skipped here, so the
            // slow-motion line, for example, copies five of its six fields.
            if constexpr (std::is_same_v<C, Reffects>) to.*m = from.*m;
          },
          field.member);
}

}  // namespace eng
