// The screen-effect commands: what each writes into the effect state, the lightning bolts and
// the shake, with the defaults, clamps and exclusions of every effect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/registry.h"
#include "scriptfixture.h"
#include "support/casename.h"
#include "support/highestrandom.h"
#include "world/effects.h"

namespace scripttest {
namespace {

using eng::Engine;
using testing_support::NameFrom;

// Moves a value into the top byte of a 32-bit word, where these effect fields keep their strength.
constexpr uint32_t alpha(uint32_t a) { return a << 24; }

class Effects : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    s().gamewidth = 640;
    // A 640 by 480 game: the monitor roll and the heat rows below are worked out from these sizes.
    s().gameheight = 480;
  }
  void run(const Lines& commands) {
    // Commands run in order, so each later effect sees the effects started before it.
    for (const std::string& c : commands) eng::docommand(c);
  }
};

// ---- One table: commands in, fields out ------------------------------------------------------

struct FieldCase {
  const char* name;
  Lines commands;
  // A plain function pointer; the captureless lambdas in the table convert to it.
  void (*check)(const Engine&);
};

// gtest prints a case by its name alone.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// gtest builds a fresh fixture for each instance, so every case starts with no effect running.
const FieldCase kFieldCases[] = {
    {"fog takes 50 percent by default",
     {"starteffect(fog)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.fogon);
       // Strength fits percent times 2.54, so 50 percent gives 127; the current value starts at 0.
       EXPECT_EQ(e.effects.fogsoll, alpha(127));
       EXPECT_EQ(e.effects.fogist, 0u);
       EXPECT_FALSE(e.effects.fogfade);
     }},
    {"fog 200 keeps the low byte of 508 and fades",
     {"starteffect(fog;200;fade)"},
     [](const Engine& e) {
       // 200 percent gives 508, of which only the low byte, 252, is kept.
       EXPECT_EQ(e.effects.fogsoll, alpha(252));
       EXPECT_TRUE(e.effects.fogfade);
     }},
    {"noise 0 is 10 percent",
     {"starteffect(noise;0)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.noiseon);
       // An argument of 0 is taken as 10 percent, which gives 25.
       EXPECT_EQ(e.effects.noisesoll, alpha(25));
     }},
    {"noise above 100 is 100 percent",
     {"starteffect(noise;250)"},
     [](const Engine& e) { EXPECT_EQ(e.effects.noisesoll, alpha(254)); }},
    {"colour noise has no upper limit",
     {"starteffect(colornoise;250;fade)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.colornoiseon);
       // 250 percent gives 635 with no cap; only the low byte is kept, and colour noise leaves
       // plain noise off.
       EXPECT_EQ(e.effects.colornoisesoll, alpha(635 & 255));
       EXPECT_TRUE(e.effects.colornoisefade);
       EXPECT_FALSE(e.effects.noiseon);
     }},
    {"scan lines take 25 percent by default",
     {"starteffect(scanlines)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.scanlineson);
       // 25 percent gives 64.
       EXPECT_EQ(e.effects.scanlinesalpha, alpha(64));
     }},
    {"the monitor bar starts a quarter of the screen above it",
     {"starteffect(monitor)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.monitoron);
       EXPECT_EQ(e.effects.monitoralpha, alpha(86));
       // The roll starts at -120, a quarter of the 480 rows.
       EXPECT_EQ(e.effects.monitorroll, -120);
     }},
    {"slow motion by default is 128 on extended precision",
     {"starteffect(slowmotion)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.slowmotionon);
       EXPECT_EQ(e.effects.slowmotionsoll, 128);
       // The current value starts at 255 while the target defaults to 128.
       EXPECT_EQ(e.effects.slowmotionist, 255);
       EXPECT_FALSE(e.effects.slowmotionfade);
     }},
    {"slow motion 10 is raised to 88",
     {"starteffect(slowmotion;10;fade)"},
     [](const Engine& e) {
       // The target is held between 88 and 254: 10 is raised to 88 and 200 lowered to 254.
       EXPECT_EQ(e.effects.slowmotionsoll, 88);
       EXPECT_TRUE(e.effects.slowmotionfade);
     }},
    {"slow motion 200 is held to 254",
     {"starteffect(slowmotion;200)"},
     [](const Engine& e) { EXPECT_EQ(e.effects.slowmotionsoll, 254); }},
    {"blur 5 is level 3 and smooth",
     {"starteffect(blur;5)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.bluron);
       // A level of 5 is held to 3, and blur turns smoothing on.
       EXPECT_EQ(e.effects.blurlevel, 3);
       EXPECT_TRUE(e.antialias);
     }},
    {"blur 12 passes as text between 1 and 3",
     {"starteffect(blur;12)"},
     [](const Engine& e) { EXPECT_EQ(e.effects.blurlevel, 12); }},
    {"pixelate -2 is level 1 and sharp",
     {"starteffect(pixelate;-2)"},
     [](const Engine& e) {
       // A level of -2 is held to 1, and pixelate turns smoothing off.
       EXPECT_EQ(e.effects.blurlevel, 1);
       EXPECT_FALSE(e.antialias);
     }},
    {"negativ only from the exact argument text",
     {"starteffect(negativ)"},
     [](const Engine& e) { EXPECT_TRUE(e.effects.negativon); }},
    {"Negativ written otherwise does nothing",
     {"starteffect(Negativ)"},
     [](const Engine& e) { EXPECT_FALSE(e.effects.negativon); }},
    {"negativ with an argument does nothing",
     {"starteffect(negativ;x)"},
     [](const Engine& e) { EXPECT_FALSE(e.effects.negativon); }},
    {"heat after underwater switches the wave off",
     {"starteffect(underwater)", "starteffect(heat)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.heaton);
       // Three effects shut each other off in a ring: heat turns underwater off, warp speed turns
       // heat off, and underwater turns warp speed off.
       EXPECT_FALSE(e.effects.underwateron);
       // Unfaded heat starts with a fill of 1; a faded start fills all 480 rows at once, as the
       // fading heat case shows.
       EXPECT_EQ(e.effects.heatfill, 1);
       EXPECT_EQ(e.effects.heatrun, 0);
     }},
    {"warp speed after heat switches the heat off",
     {"starteffect(heat)", "starteffect(warpspeed)"},
     [](const Engine& e) {
       EXPECT_FALSE(e.effects.heaton);
       EXPECT_TRUE(e.effects.warpspeedon);
       // The default strength of warp speed is 62.
       EXPECT_EQ(e.effects.warpspeedalpha, 62);
     }},
    {"underwater after warp speed switches warp speed off",
     {"starteffect(warpspeed;5)", "starteffect(underwater)"},
     [](const Engine& e) {
       EXPECT_FALSE(e.effects.warpspeedon);
       EXPECT_TRUE(e.effects.underwateron);
       EXPECT_EQ(e.effects.underwaterwave, 1);
     }},
    {"motion blur switches the glow and the blur off",
     {"starteffect(bloom)", "starteffect(blur;2)", "starteffect(motionblur)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.motionbluron);
       // Motion blur clears both the glow and the blur.
       EXPECT_FALSE(e.effects.bloomon);
       EXPECT_FALSE(e.effects.bluron);
       EXPECT_EQ(e.effects.motionbluralpha, alpha(30));
       EXPECT_EQ(e.effects.motionblurslot, 1);
     }},
    {"a glow switches motion blur off and takes its look",
     {"starteffect(motionblur)", "starteffect(bright;0;fade)"},
     [](const Engine& e) {
       EXPECT_FALSE(e.effects.motionbluron);
       EXPECT_TRUE(e.effects.bloomon);
       // "bright" is a glow of style 5; a strength of 0 gives 17, and fade also sets bloomrising.
       EXPECT_EQ(e.effects.bloomalpha, alpha(17));
       EXPECT_EQ(e.effects.bloomstyle, 5);
       EXPECT_TRUE(e.effects.bloomfade);
       EXPECT_TRUE(e.effects.bloomrising);
     }},
    {"a negative glow strength is 50",
     {"starteffect(hell;-1)"},
     [](const Engine& e) {
       EXPECT_EQ(e.effects.bloomalpha, alpha(50));
       // "hell" is a glow of style 4; a strength below zero becomes 50.
       EXPECT_EQ(e.effects.bloomstyle, 4);
     }},
    {"drugged ranges are held to 10..500",
     {"starteffect(drugged;5)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.druggedon);
       // A range of 5 is raised to the lowest allowed, 10.
       EXPECT_EQ(e.effects.druggedrange, 10);
       EXPECT_FALSE(e.effects.druggedrest);
     }},
    {"zoom 151 aims at 150 in slow steps",
     {"starteffect(zoom;100;80;151;fadeslow)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.zoomon);
       EXPECT_EQ(e.effects.zoomx, 100);
       EXPECT_EQ(e.effects.zoomy, 80);
       // 151 is held to 150, "fadeslow" sets both zoomfade and zoomslow, and the current zoom
       // starts at 100.
       EXPECT_EQ(e.effects.zoomsoll, 150);
       EXPECT_TRUE(e.effects.zoomfade);
       EXPECT_TRUE(e.effects.zoomslow);
       EXPECT_EQ(e.effects.zoomist, 100);
     }},
    {"zoom -151 aims at -150",
     {"starteffect(zoom;0;0;-151;Fade)"},
     [](const Engine& e) {
       // -151 is held to -150, and "Fade" in mixed case still fades, unlike the exact-text rule
       // for negativ.
       EXPECT_EQ(e.effects.zoomsoll, -150);
       EXPECT_TRUE(e.effects.zoomfade);
       EXPECT_FALSE(e.effects.zoomslow);
     }},
    {"white flash of a second's fall rises in 10 ticks and falls in 50",
     {"starteffect(whiteflash;;1000)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.whiteflashon);
       // An empty rise time gives 10 ticks; a fall of 1000 ms gives 50 ticks, at 20 ms a tick.
       EXPECT_EQ(e.effects.whiteflashin, 10);
       EXPECT_EQ(e.effects.whiteflashout, 50);
       EXPECT_EQ(e.effects.whiteflashalpha, 0);
     }},
    {"white flash times are held to what the step byte counts",
     {"starteffect(whiteflash;6000;-40)"},
     [](const Engine& e) {
       // 6000 ms would be 300 ticks, held to 255; a fall of -40 is held to 0.
       EXPECT_EQ(e.effects.whiteflashin, 255);
       EXPECT_EQ(e.effects.whiteflashout, 0);
     }},
    {"the dark room",
     {"starteffect(classicdark)", "starteffect(super8)", "starteffect(flip)",
      "starteffect(mirror)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.effects.blackroom);
       EXPECT_TRUE(e.effects.super8on);
       EXPECT_TRUE(e.effects.flipon);
       EXPECT_TRUE(e.effects.mirroron);
     }},
    {"lightning sets bolt 3 yellow with 20 points",
     {"starteffect(lightning;3;10;10;200;150;255;255;0;25;8;2)"},
     [](const Engine& e) {
       // The arguments are: bolt, start x and y, end x and y, red, green, blue, points, spread and
       // renewal.
       const eng::Rlightning& b = e.lightnings.get(3);
       EXPECT_TRUE(b.boltactive);
       EXPECT_EQ(b.boltstart, (eng::floatpoint{10, 10}));
       EXPECT_EQ(b.boltend, (eng::floatpoint{200, 150}));
       // Red goes in the low byte, so red 255, green 255 and blue 0 pack to 0x00FFFF.
       EXPECT_EQ(b.boltcolor, 0x00FFFF);
       // The 25 points asked for are held to 20.
       EXPECT_EQ(b.boltpoints, 20);
       EXPECT_EQ(b.boltspread, 8);
       EXPECT_EQ(b.boltrenewal, 2);
       // Only the numbered bolt changes.
       EXPECT_FALSE(e.lightnings.get(2).boltactive);
     }},
    {"lightning with only a bolt number keeps its ends and colour",
     {"starteffect(lightning;3;10;10;200;150;255;255;0;25;8;2)", "stopeffect(lightning;3)",
      "starteffect(lightning;3)"},
     [](const Engine& e) {
       const eng::Rlightning& b = e.lightnings.get(3);
       EXPECT_TRUE(b.boltactive);
       // stopeffect keeps a bolt's ends and colour, and a start with only a bolt number reuses
       // them.
       EXPECT_EQ(b.boltend, (eng::floatpoint{200, 150}));
       EXPECT_EQ(b.boltcolor, 0x00FFFF);
     }},
    {"lightning points, spread and renewal are held in range",
     {"starteffect(lightning;1;0;0;10;10;1;2;3;-4;-5;15)"},
     [](const Engine& e) {
       const eng::Rlightning& b = e.lightnings.get(1);
       // Points of -4 and spread of -5 are held to 0, and renewal of 15 is held to 10.
       EXPECT_EQ(b.boltpoints, 0);
       EXPECT_EQ(b.boltspread, 0);
       EXPECT_EQ(b.boltrenewal, 10);
       EXPECT_EQ(b.boltcolor, 1 + 2 * 256 + 3 * 65536);
     }},
    {"bolt numbers outside 1 to 10 are ignored",
     {"starteffect(lightning;0;0;0;10;10;1;2;3;4;5;6)",
      "starteffect(lightning;11;0;0;10;10;1;2;3;4;5;6)"},
     [](const Engine& e) {
       // Bolt numbers 0 and 11 are refused with one line each, and no bolt starts.
       for (const eng::Rlightning& b : e.lightnings) EXPECT_FALSE(b.boltactive);
       EXPECT_EQ(testing_support::consolelines("there is no lightning bolt"), 2);
     }},
    {"stopeffect lightning without a number hides every bolt",
     {"starteffect(lightning;2;0;0;9;9;1;1;1;3;2;1)",
      "starteffect(lightning;4;0;0;9;9;1;1;1;3;2;1)", "stopeffect(lightning)"},
     [](const Engine& e) {
       // With no number, stopeffect hides bolts 2 and 4 alike.
       EXPECT_FALSE(e.lightnings.get(2).boltactive);
       EXPECT_FALSE(e.lightnings.get(4).boltactive);
     }},
    {"stopeffect lightning 4 hides bolt 4 only",
     {"starteffect(lightning;2;0;0;9;9;1;1;1;3;2;1)",
      "starteffect(lightning;4;0;0;9;9;1;1;1;3;2;1)", "stopeffect(lightning;4)",
      "stopeffect(lightning;12)"},
     [](const Engine& e) {
       EXPECT_TRUE(e.lightnings.get(2).boltactive);
       EXPECT_FALSE(e.lightnings.get(4).boltactive);
       // Bolt 12 writes one line and hides nothing.
       EXPECT_EQ(testing_support::consolelines("there is no lightning bolt 12"), 1);
     }},
    {"stopeffect all switches every effect off",
     {"starteffect(negativ)", "starteffect(fog)", "starteffect(zoom;1;1;120)", "starteffect(heat)",
      "starteffect(bloom)", "starteffect(classicdark)", "starteffect(whiteflash)",
      "starteffect(drugged)", "starteffect(lightning;7;0;0;9;9;1;1;1;3;2;1)", "stopeffect(all)"},
     [](const Engine& e) {
       const eng::Reffects& f = e.effects;
       // One stopeffect(all) clears every flag started above, the lightning bolt included.
       EXPECT_FALSE(f.negativon || f.fogon || f.zoomon || f.heaton || f.bloomon || f.blackroom ||
                    f.whiteflashon || f.druggedon || e.lightnings.get(7).boltactive);
     }},
    {"stopeffect negativ needs the exact text too",
     {"starteffect(negativ)", "stopeffect(Negativ)"},
     [](const Engine& e) { EXPECT_TRUE(e.effects.negativon); }},
    {"stopping pixelate puts the smoothing back when the game smooths",
     {"starteffect(pixelate;2)", "stopeffect(pixelate)"},
     [](const Engine& e) {
       EXPECT_FALSE(e.effects.bluron);
       // Stopping pixelate turns the smoothing back on.
       EXPECT_TRUE(e.antialias);
     }},
    {"an unknown effect does nothing and says nothing",
     {"starteffect(sparkle;20)", "stopeffect(sparkle)"},
     [](const Engine& e) {
       EXPECT_FALSE(e.effects.fogon);
       // An unknown name changes no state and writes no line.
       EXPECT_EQ(testing_support::consolelines("sparkle"), 0);
     }},
    {"jiggle 1.5 seconds at 0 shakes 75 ticks at strength 10",
     {"jiggle(1.5;0)"},
     [](const Engine& e) {
       // 1.5 s gives 75 ticks, a strength of 0 is taken as 10, and the first shake offset is
       // already set, with shakex at 10 or -10.
       EXPECT_EQ(e.jiggleticks, 75);
       EXPECT_EQ(e.jigglestrength, 10);
       EXPECT_EQ(e.shakey, 10);
       EXPECT_EQ(std::abs(e.shakex), 10);
     }},
    {"jiggle 99 is strength 50",
     {"jiggle(2;99)"},
     [](const Engine& e) {
       EXPECT_EQ(e.jiggleticks, 100);
       // 2 s gives 100 ticks, and a strength of 99 is capped at 50.
       EXPECT_EQ(e.jigglestrength, 50);
     }},
    {"jiggle strength below 1 is 1",
     {"jiggle(1;-7)"},
     [](const Engine& e) { EXPECT_EQ(e.jigglestrength, 1); }},
};

class EffectFields : public Effects, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(EffectFields, CommandsWriteTheirFields) {
  run(GetParam().commands);
  GetParam().check(s());
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectFields, ::testing::ValuesIn(kFieldCases),
                         NameFrom<&FieldCase::name>{});

// ---- The white flash's stop -----------------------------------------------------------------

TEST_F(Effects, StoppingAFlashWithNoFallClearsTheScreenAtOnce) {
  // A rise of 100 ms and no fall.
  run({"starteffect(whiteflash;100;0)"});
  // Fully risen and holding, as the tick leaves it.
  s().effects.whiteflashalpha = 255;
  s().effects.whiteflashstep = 0;
  s().effects.whiteflashin = 0;
  // With no fall left, stopeffect clears the alpha and the step itself.
  run({"stopeffect(whiteflash)"});
  EXPECT_FALSE(s().effects.whiteflashon);
  EXPECT_EQ(s().effects.whiteflashalpha, 0);
  EXPECT_EQ(s().effects.whiteflashstep, 0);
}

TEST_F(Effects, StoppingAFlashWithAFallLeavesTheFadeToTheTick) {
  run({"starteffect(whiteflash;100;400)"});
  s().effects.whiteflashalpha = 255;
  s().effects.whiteflashstep = 20;
  // A fall of 400 ms lets stopeffect leave the alpha and step for the tick to fade.
  run({"stopeffect(whiteflash)"});
  EXPECT_EQ(s().effects.whiteflashalpha, 255);
  EXPECT_EQ(s().effects.whiteflashstep, 20);
}

// ---- The shake ------------------------------------------------------------------------------

// A time below zero would leave the shake counter below zero, where it never counts down: the
// screen would shake at full strength for good. It does not shake at all.
TEST_F(Effects, AJiggleWithATimeBelowZeroDoesNotShake) {
  // A time of -1 s gives 0 ticks rather than a negative count.
  run({"jiggle(-1;5)"});
  EXPECT_EQ(s().jiggleticks, 0);
  // Three shake steps still leave both offsets at 0.
  for (int i = 0; i < 3; ++i) eng::slideandshake();
  EXPECT_EQ(s().shakex, 0);
  EXPECT_EQ(s().shakey, 0);
}

// ---- The bolt's path ------------------------------------------------------------------------

struct LowestRandom : plat::RandomSource {
  // Seeding is ignored, and each draw returns its lowest value: below and unit both give 0.
  void seed(uint64_t) override {}
  int32_t below(int32_t) override { return 0; }
  double unit() override { return 0; }
};

TEST_F(Effects, TheBoltPathSpansItsShareOfTheWayAndItsSpread) {
  // One inner point halfway (step 0.5) between (10,10) and (200,150) with a spread of 8: the
  // lowest draws put it a quarter of the way along and 4 up-left, the highest 0.745 of the way
  // and 3 down-right.
  LowestRandom low;
  // The test source stays in place until resetServices restores the default after the second
  // start.
  plat::services().random = &low;
  run({"starteffect(lightning;5;10;10;200;150;255;255;255;1;8;2)"});
  const eng::Rlightning& b = s().lightnings.get(5);
  EXPECT_FLOAT_EQ(b.boltpath.get(1).x, 10 + 190 * 0.25f - 4);
  EXPECT_FLOAT_EQ(b.boltpath.get(1).y, 10 + 140 * 0.25f - 4);
  testing_support::HighestRandom high;
  plat::services().random = &high;
  // A start with only the bolt number redraws the path between the stored ends, so b, still the
  // same bolt, shows the new draw.
  run({"starteffect(lightning;5)"});
  plat::resetServices();
  EXPECT_FLOAT_EQ(b.boltpath.get(1).x, 10 + 190 * 0.745f + 3);
  EXPECT_FLOAT_EQ(b.boltpath.get(1).y, 10 + 140 * 0.745f + 3);
  // The glow is compared with the path as a whole, point by point.
  EXPECT_EQ(b.boltglow, b.boltpath) << "the glow follows the whole path";
}

TEST_F(Effects, EveryInnerPointStaysNearItsShareOfTheLine) {
  run({"starteffect(lightning;1;0;100;300;100;255;255;255;20;6;2)"});
  const eng::Rlightning& b = s().lightnings.get(1);
  // 20 inner points split the 300-pixel line into 21 steps of about 14.29.
  const float step = 300.0f / 21;
  for (int k = 1; k <= 20; ++k) {
    const eng::floatpoint p = b.boltpath.get(k);
    // Each x stays within half a step of k steps along, plus half the spread of 6; each y stays
    // within 3 of 100.
    EXPECT_GE(p.x, k * step - step / 2 - 3) << k;
    EXPECT_LE(p.x, k * step + step / 2 + 3) << k;
    EXPECT_GE(p.y, 97) << k;
    EXPECT_LE(p.y, 103) << k;
  }
}

// ---- The heat rows --------------------------------------------------------------------------

TEST_F(Effects, HeatLaysBandsThatNeverJumpBetweenCalmAndStrong) {
  run({"starteffect(heat)"});
  const eng::Reffects& f = s().effects;
  // There are rows 0 to 480, one for each row of the 480-row game.
  EXPECT_NE(f.heatrows.at(0), 2) << "the first band follows a calm one";
  for (int r = 1; r <= 480; ++r) {
    // Each row holds 0, 1 or 2.
    ASSERT_LE(f.heatrows.at(r), 2) << r;
    const int a = f.heatrows.at(r - 1);
    const int b = f.heatrows.at(r);
    // Neighbouring rows never differ by 2.
    ASSERT_FALSE((a == 0 && b == 2) || (a == 2 && b == 0)) << "a jump at row " << r;
  }
  // heatnext carries on from the value of the last row.
  EXPECT_EQ(f.heatnext, f.heatrows.at(480));
}

TEST_F(Effects, FadingHeatStartsCalmAndFillsTheWholeHeight) {
  // Every row is preset to 2, so the test can see that the fade resets each one.
  s().effects.heatrows.assign(481, 2);
  run({"starteffect(heat;Fade)"});
  const eng::Reffects& f = s().effects;
  EXPECT_TRUE(f.heatfade);
  // A faded start fills the whole 480-row height at once.
  EXPECT_EQ(f.heatfill, 480);
  for (int r = 0; r <= 480; ++r) ASSERT_EQ(f.heatrows.at(r), 0) << r;
}

TEST_F(Effects, HeatInAGameTallerThan1080RowsCoversEveryRow) {
  // The game is 1200 rows tall, over 1080.
  s().gameheight = 1200;
  run({"starteffect(heat)"});
  EXPECT_TRUE(s().effects.heaton);
  // No console line holds that mark.
  EXPECT_EQ(consolelines("¦"), 0) << "no list-index error";
  // One entry for each row from 0 to 1200.
  EXPECT_EQ(s().effects.heatrows.size(), 1201u);
}

}  // namespace
}  // namespace scripttest
