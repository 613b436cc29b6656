// Speech and text-line commands: how long a line stays (with and without a voice), which
// script waits for it, the ring of speech channels, voices that cannot be played, the narrator
// in walk-map cells, the text lines, the info line and the text entry field.
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "soundfixture.h"
#include "support/casename.h"

namespace {

using scripttest::SoundTest;

// Two characters share font 1. Its fade of 10 and the text speed of 3 make an unvoiced line's time
// work out, in the tests below, as 2 × fade + 3 × characters + 50 ticks. A voiced line's time
// works out as 50 per second of voice + 2 × fade + 15. Font 2 is there for the text-line tests.
class SpeechTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    s().fonts[1].fading = 10;
    s().fonts[1].rowcount = 1;
    s().fonts[2].rowcount = 1;
    s().textspeedlevel = 3;
    s().roomchars[1].instance = "mira";
    s().roomchars[1].usefont = 1;
    s().roomchars[2].instance = "tom";
    s().roomchars[2].usefont = 1;
    s().playername = "mira";
  }
  eng::Rroomchar& mira() { return s().roomchars[1]; }
};

// ---- Timing ----------------------------------------------------------------------------------

TEST_F(SpeechTest, ALineLastsByItsCharactersOrByItsVoice) {
  pooled("hello2s", 2.0);
  // 2 × 10 + 3 × 10 + 50 = 100.
  run("speech(mira;Hello Mira)");  // 10 characters
  EXPECT_EQ(mira().speaktime, 100);
  // ü and ß take two bytes each in UTF-8, yet the time counts the ten characters, so it stays 100,
  // and the text is kept as given.
  run("speech(mira;Grüße, Mia)");  // 10 characters, 12 bytes
  EXPECT_EQ(mira().speaktime, 100);
  EXPECT_EQ(mira().speaktext, "Grüße, Mia");
  // self is the player, mira here. The voice name matches the pooled hello2s regardless of case,
  // and its 2.0 seconds give 2 × 50 + 2 × 10 + 15 = 135 instead of the text's 100.
  run("speech(self;Hello Mira;Hello2s)");
  EXPECT_EQ(mira().speaktime, 135);
  EXPECT_TRUE(s().speechactive);
  EXPECT_EQ(mira().lastspeech, 4) << "the ring starts after channel 3";
  EXPECT_TRUE(playing(s().speechchannels[4]));
}

// A font number outside the fonts (a broken game file's) is drawn as font 1, so the line is timed
// with font 1's fade: timed without it, the line would stay faded out while it is shown.
TEST_F(SpeechTest, AFontNumberOutsideTheFontsTimesTheLineWithFontOne) {
  for (const int32_t font : {0 /* none of the character's own */, 150, -4}) {
    mira().usefont = font;
    run("speech(mira;Hello Mira)");
    // Font 1's fade of 10 counted twice, plus 3 × 10 characters and 50.
    EXPECT_EQ(mira().speaktime, 2 * 10 + 3 * 10 + 50) << font;
  }
}

TEST_F(SpeechTest, TheNarratorStandsInWalkMapCells) {
  s().currentroom = 1;
  s().rooms[1].name = "hall";
  s().walkcell = 20;
  pooled("voice", 1.0);
  // With walk-map cells of 20 pixels, cell (3, 4) lands at (60, 80). The unvoiced line of 8
  // characters takes 2 × 10 + 3 × 8 + 50 = 94.
  run("offspeech(3;4;Look out)");
  EXPECT_EQ(s().offspeechx, 60);
  EXPECT_EQ(s().offspeechy, 80);
  EXPECT_EQ(s().offspeechtext, "Look out");
  EXPECT_EQ(s().offspeechtime, 2 * 10 + 3 * 8 + 50);
  EXPECT_FALSE(s().offspeechvoiced);
  // +1;-1 moves one cell right and one up from (60, 80) to (80, 60). The one-second voice gives 50
  // + 20 + 15 = 85 and takes channel 4, the first of the ring.
  run("offspeech(+1;-1;Again;voice)");
  EXPECT_EQ(s().offspeechx, 80);
  EXPECT_EQ(s().offspeechy, 60);
  EXPECT_TRUE(s().offspeechvoiced);
  EXPECT_EQ(s().offspeechslot, 4);
  EXPECT_EQ(s().offspeechtime, 50 + 20 + 15);
}

// ---- Waits -----------------------------------------------------------------------------------

struct SpeechWaitCase {
  const char* name;
  const char* source;  // where the command runs from
  // Whether a cutscene is running. As the obj cases show, the action source only waits inside one.
  bool incutscene;
  const char* command;
  const char* counter;  // the wait that is set, or "" for none
};

// Reads the wait counter that a case names. "function" is function 3's counter because the obf3
// source is used; any other name, "action" included, reads the action wait.
class SpeechWait : public SpeechTest, public ::testing::WithParamInterface<SpeechWaitCase> {
 protected:
  int32_t counter(const std::string& name) {
    if (name == "main") return s().mainwait;
    if (name == "loop1") return s().loop1wait;
    if (name == "loop2") return s().loop2wait;
    if (name == "function") return s().scriptfunctions[3].warten;
    return s().actionwait;
  }
};

// Only the counter the case names may hold the line's 100 ticks, and every other one must stay 0,
// so a wait set on the wrong source fails.
TEST_P(SpeechWait, HoldsTheSourceItRunsFrom) {
  const SpeechWaitCase& c = GetParam();
  s().cutmode.incutscene = c.incutscene;
  eng::runfrom(c.source, c.command);
  for (const char* name : {"main", "loop1", "loop2", "function", "action"})
    EXPECT_EQ(counter(name), std::string(name) == c.counter ? 100 : 0) << name;
}

// The dontwait word drops the wait as the third argument, as the fourth after novoice, and for
// offspeech as the fifth after an empty voice. DontWait in capitals is not taken as the word and
// still leaves the action wait at 100. Outside a cutscene the action queue sets no wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechWait,
    ::testing::Values(
        SpeechWaitCase{"main", "mai", false, "speech(mira;Hello Mira)", "main"},
        SpeechWaitCase{"loop1", "ob2", false, "speech(mira;Hello Mira)", "loop1"},
        SpeechWaitCase{"loop2", "ob3", false, "speech(mira;Hello Mira)", "loop2"},
        SpeechWaitCase{"function", "obf3", false, "speech(mira;Hello Mira)", "function"},
        SpeechWaitCase{"cutscene", "obj", true, "speech(mira;Hello Mira)", "action"},
        SpeechWaitCase{"actionqueue", "obj", false, "speech(mira;Hello Mira)", ""},
        SpeechWaitCase{"dontwaitthird", "obj", true, "speech(mira;Hello Mira;dontwait)", ""},
        SpeechWaitCase{"dontwaitfourth", "mai", false, "speech(mira;Hello Mira;novoice;dontwait)",
                       ""},
        SpeechWaitCase{"dontwaitcase", "obj", true, "speech(mira;Hello Mira;DontWait)", "action"},
        SpeechWaitCase{"offspeech", "obj", true, "offspeech(1;1;Hello Mira)", "action"},
        SpeechWaitCase{"offspeechdontwait", "mai", false, "offspeech(1;1;Hello Mira;;dontwait)",
                       ""}),
    testing_support::NameFrom<&SpeechWaitCase::name>{});

// A font whose fade time is below zero (a broken game file) makes a line's time negative; a
// wait below zero never counts down, so the cutscene must not be held by it.
TEST_F(SpeechTest, ALineTimedBelowZeroHoldsNoScript) {
  // With a fade of -100 the line takes 2 × -100 + 3 × 10 + 50 = -120. The time is stored as it is,
  // but no wait is set and the console gets one line.
  s().fonts[1].fading = -100;
  s().cutmode.incutscene = true;
  run("speech(mira;Hello Mira)");
  EXPECT_EQ(mira().speaktime, -200 + 30 + 50);
  EXPECT_EQ(s().actionwait, 0);
  EXPECT_EQ(consolelines("speech: a time below zero"), 1);
  // With the default font set to 1, the narrator's line meets the same negative fade.
  s().defaultfont = 1;
  run("offspeech(1;1;Hello Mira)");
  EXPECT_EQ(s().actionwait, 0);
  EXPECT_EQ(consolelines("offspeech: a time below zero"), 1);
}

// ---- Voices ----------------------------------------------------------------------------------

TEST_F(SpeechTest, VoicesTakeTheRingInTurnAndStopTheSpeakersLastOne) {
  // Six 0.2-second voices from one speaker. The ring holds channels 1 to 5 and starts at 4, so the
  // channels go 4, 5, 1, 2, 3, and the sixth comes back to 4.
  for (int k = 1; k <= 6; ++k) pooled("v" + std::to_string(k), 0.2);
  const int expected[] = {4, 5, 1, 2, 3, 4};
  std::vector<uint32_t> voices;
  for (int k = 1; k <= 6; ++k) {
    run("speech(mira;Line;v" + std::to_string(k) + ")");
    EXPECT_EQ(mira().lastspeech, expected[k - 1]) << k;
    voices.push_back(s().speechchannels[expected[k - 1]]);
    EXPECT_TRUE(playing(voices.back())) << k;
    if (k > 1 && k < 6) {
      EXPECT_FALSE(playing(voices[k - 2])) << "line " << k - 1 << " stopped";
    }
  }
  EXPECT_FALSE(st(voices[0]).has_value()) << "the sixth line freed the first one's stream";
  // With no speechvolume given, the voice plays at full volume.
  EXPECT_FLOAT_EQ(st(voices[5])->volume, 1.0f);
}

TEST_F(SpeechTest, AnotherSpeakersVoiceIsLeftAlone) {
  pooled("a", 0.5);
  pooled("b", 0.5);
  run("speechvolume(40)");
  run("speech(tom;Hi;a)");
  const uint32_t toms = s().speechchannels[s().roomchars[2].lastspeech];
  run("speech(mira;Hi;b)");
  EXPECT_TRUE(playing(toms));
  // Speech volume 40 of 100 shows as 0.4 on mira's stream. Mira's line stops only her own last
  // voice, so tom's keeps playing.
  EXPECT_FLOAT_EQ(st(s().speechchannels[mira().lastspeech])->volume, 0.4f);
}

// A voice that cannot be played gives a line timed by its text: no other line's voice, no
// wait from a length that is not there.
TEST_F(SpeechTest, AVoiceThatCannotBePlayedGivesAnUnvoicedLine) {
  // good takes channel 4 first. unknown is not in the pool, missing is pooled with no file
  // written, and broken has a file that is no sound.
  pooled("good", 2.0);
  poolonly("missing");
  poolonly("broken");
  dir.write("broken.wav", "RIFF but not a sound at all");
  run("speech(mira;Hello Mira;good)");
  const uint32_t good = s().speechchannels[4];
  for (const char* voice : {"unknown", "missing", "broken"}) {
    // Each round starts in a cutscene with the action wait at 0, so the 100 seen is this line's
    // text time.
    s().cutmode.incutscene = true;
    s().actionwait = 0;
    run(std::string("speech(mira;Hello Mira;") + voice + ")");
    EXPECT_EQ(mira().speaktime, 100) << voice;
    EXPECT_EQ(s().actionwait, 100) << voice;
    EXPECT_EQ(mira().lastspeech, 4) << voice;
    EXPECT_EQ(st(good)->plays, 1) << voice << ": the last voice is not played again";
  }
  EXPECT_EQ(s().speechchannels[5], 0u) << "the broken file took its channel with no sound";
}

// The seconds a sound file decodes to, read through with libsndfile.
double decodedSeconds(const std::filesystem::path& file) {
  // Counts the frames by reading them all rather than trusting info.frames, since a cut Ogg file's
  // stated length is not usable. Returns -1 when libsndfile cannot open the file.
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) return -1;
  std::vector<float> piece(4096 * size_t(info.channels));
  sf_count_t frames = 0;
  for (sf_count_t n; (n = sf_readf_float(sf, piece.data(), 4096)) > 0;) frames += n;
  sf_close(sf);
  return double(frames) / info.samplerate;
}

// A voice cut short, as an interrupted copy leaves an Ogg file (its last page incomplete),
// states no length a file could hold (some 10^14 seconds); the line lasts as long as the voice
// plays, and the narrator's too, with no console line about the length.
TEST_F(SpeechTest, AVoiceCutShortLastsAsLongAsItPlays) {
  // One Vorbis and one Opus voice, written at 44100 and 48000 Hz.
  struct CutVoice {
    const char* name;
    const char* ext;
    int format, rate;
  } voices[] = {{"cutvorbis", "ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100},
                {"cutopus", "opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000}};
  for (const CutVoice& v : voices) {
    poolonly(v.name, v.ext);
    testing_support::ToneShape shape;
    shape.rate = v.rate;
    shape.seconds = 4;
    shape.format = v.format;
    const auto file = dir / (std::string(v.name) + "." + v.ext);
    ASSERT_TRUE(testing_support::writeTone(file, shape));
    ASSERT_TRUE(testing_support::cutOggEnd(file, 300));  // inside its last page
    const double seconds = decodedSeconds(file);
    // The cut must leave between one second and just under the four seconds written, so that the
    // played length differs from the written one.
    ASSERT_GT(seconds, 1.0) << v.name << ": the cut left too little";
    ASSERT_LT(seconds, 3.99) << v.name << ": the cut took nothing away";
    // Decoded seconds × 50, rounded, plus 2 × 10 + 15. A voice cut to 3.5 seconds gives 175 + 35 =
    // 210.
    const int32_t want = int32_t(std::lround(seconds * 50)) + 2 * 10 + 15;
    run(std::string("speech(mira;Hello Mira;") + v.name + ")");
    EXPECT_EQ(mira().speaktime, want) << v.name;
    EXPECT_TRUE(playing(s().speechchannels[mira().lastspeech])) << v.name;
    run(std::string("offspeech(1;1;Hello;") + v.name + ")");
    EXPECT_EQ(s().offspeechtime, want) << v.name;
  }
  EXPECT_EQ(consolelines("no whole number"), 0);
}

// ---- Text lines ------------------------------------------------------------------------------

TEST_F(SpeechTest, TextoutFadesANewLineInAndKeepsWhatIsNotGiven) {
  // The arguments run name, text, x, y, font, then red, green, blue. The name is stored
  // lower-cased, and the colour packs as 255 + 128 × 256 + 1 × 65536.
  run("textout(Title;Garden;10;20;2;255;128;1)");
  const eng::RTextline& t = s().textlines.get(1);
  EXPECT_EQ(t.name, "title");
  EXPECT_EQ(t.realtext, "Garden");
  EXPECT_EQ(t.sollpos, (eng::point{10, 20}));
  EXPECT_EQ(t.fontnum, 2);
  EXPECT_EQ(t.farbe, 255 + 128 * 256 + 65536);
  EXPECT_TRUE(t.zeigen);
  s().textlines[1].fadebyte = 200;
  // -1 keeps the text and y, +5 moves x from 10 to 15, and font 0 keeps font 2.
  run("textout(title;-1;+5;-1;0)");
  EXPECT_EQ(t.realtext, "Garden");
  EXPECT_EQ(t.sollpos, (eng::point{15, 20})) << "relative to where it stands";
  EXPECT_EQ(t.fontnum, 2);
  EXPECT_EQ(t.fadebyte, 200) << "a shown line keeps its fade";
  // Font 77 is past the fonts and falls back to 1.
  run("textout(title;;;;77)");
  EXPECT_EQ(t.fontnum, 1) << "a font that is not there";
  run("textout(other;[nothing])");
  EXPECT_EQ(s().textlines.get(2).name, "other");
}

TEST_F(SpeechTest, AlignBindHideAndShow) {
  run("textout(a;One)");
  run("textout(b;Two)");
  // Alignment words match regardless of case: middle gives 0 and right gives 2.
  run("textalign(a;middle)");
  EXPECT_EQ(s().textlines.get(1).align, 0);
  run("textalign(a;Right)");
  EXPECT_EQ(s().textlines.get(1).align, 2);
  // Binding to a name stores it lower-cased as kind 1, while taskbar is kind 4 with no name.
  run("bindtext(a;Garden)");
  EXPECT_EQ(s().textlines.get(1).binded, 1);
  EXPECT_EQ(s().textlines.get(1).bindtext, "garden");
  run("bindtext(a;taskbar)");
  EXPECT_EQ(s().textlines.get(1).binded, 4);
  EXPECT_EQ(s().textlines.get(1).bindtext, "");
  run("texthide(a)");
  EXPECT_TRUE(s().textlines.get(1).goesdown);
  // hidealltext lowers every line, and showalltext raises them again but shows only lines that
  // have text.
  run("hidealltext()");
  EXPECT_TRUE(s().textlines.get(2).goesdown);
  run("showalltext()");
  EXPECT_FALSE(s().textlines.get(1).goesdown);
  EXPECT_TRUE(s().textlines.get(2).zeigen);
  EXPECT_FALSE(s().textlines.get(3).zeigen) << "a line without text stays hidden";
}

struct MoveCase {
  const char* name;
  const char* command;
  bool skipping;
  eng::point target;
  double speed;
  int32_t wait;
};

class MoveText : public SpeechTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveText, SetsTargetSpeedAndWait) {
  const MoveCase& c = GetParam();
  eng::RTextline& t = s().textlines[3];
  t.name = "three";
  t.pos = {100, 100};
  t.sollpos = {100, 100};
  s().cutmode.incutscene = c.skipping;
  s().cutmode.jumpover = c.skipping;
  run(c.command);
  EXPECT_EQ(t.sollpos, c.target);
  EXPECT_DOUBLE_EQ(t.movespeed, c.speed);
  EXPECT_EQ(s().actionwait, c.wait);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveText,
    ::testing::Values(
        MoveCase{"digit", "movetext(3;+50;+0;5;wait)", false, {150, 100}, 13, 4},
        MoveCase{"nowait", "movetext(3;+50;+0;5)", false, {150, 100}, 13, 0},
        MoveCase{"ms", "movetext(3;200;100;500ms;wait)", false, {200, 100}, 4, 26},
        MoveCase{"skipped", "movetext(3;200;100;500ms;wait)", true, {200, 100}, 9999, 0},
        // A time below zero: there at once, and no wait below zero that would never end.
        MoveCase{"negativems", "movetext(3;200;100;-100ms;wait)", false, {200, 100}, 9999, 0},
        MoveCase{"minusfortyms", "movetext(3;200;100;-40ms;wait)", false, {200, 100}, 9999, 0},
        MoveCase{"outofrange", "movetext(1001;200;100;5;wait)", false, {100, 100}, 0, 0}),
    testing_support::NameFrom<&MoveCase::name>{});

TEST_F(SpeechTest, InfoLineAndColours) {
  // Only the word true, in any case, puts 1 in front of the text; yes gives 0.
  run("showinfo(Look!;yes)");
  EXPECT_EQ(s().infotext, "0Look!");
  run("showinfo(Look!;TRUE)");
  EXPECT_EQ(s().infotext, "1Look!");
  run("infotextcolor(1;2;3)");
  // Colours pack as red + green × 256 + blue × 65536, so 1;2;3 is 197121. For the narrator's
  // colour, 256, 257 and -1 become 0, 1 and 255.
  EXPECT_EQ(s().infotextcolor, 1 + 2 * 256 + 3 * 65536);
  run("offtextcolor(256;257;-1)");
  EXPECT_EQ(s().offtextcolor, 0 + 1 * 256 + 255 * 65536) << "each its low 8 bits";
}

// ---- Text entry ------------------------------------------------------------------------------

TEST_F(SpeechTest, EntertextEditsAVariableScriptsCanRead) {
  s().gamewidth = 640;
  s().gameheight = 480;
  s().gameints[1].name = "name";
  s().gameints[1].isstring = true;
  s().gameints[1].text = "Old";
  // The bracketed name, looked up lower-cased, points the entry at variable 1, whose old text is
  // kept as the backup and then cleared. 11 is the length of "Your name: ", where typing starts.
  // The blank arguments leave the position at (220, 140) and the limit at 20 characters.
  run("entertext(Your name: [Name]; ; )");
  const eng::Entertextstuff& e = s().entertext;
  EXPECT_TRUE(e.active);
  EXPECT_EQ(e.giveover, 1) << "the name is lower-cased";
  EXPECT_EQ(e.backup, "Old");
  EXPECT_EQ(s().gameints.get(1).text, "");
  EXPECT_EQ(e.startpos, 11);
  EXPECT_EQ(e.pos, (eng::point{220, 140}));
  EXPECT_EQ(e.maxchar, 20);
  // Without brackets the word itself names the variable, which is made new in slot 2 and shown in
  // brackets.
  run("entertext(town)");
  EXPECT_EQ(e.displaytext, "[town]");
  EXPECT_EQ(s().gameints.get(2).name, "town");
  EXPECT_EQ(e.giveover, 2);
}

TEST_F(SpeechTest, EntertextWithEveryVariableTakenDoesNotOpen) {
  // Filling slots 1 to 3000 leaves no room for a new variable, so the entry stays closed and says
  // so once on the console.
  for (int k = 1; k <= 3000; ++k) s().gameints[k].name = "v" + std::to_string(k);
  run("entertext(fresh)");
  EXPECT_FALSE(s().entertext.active);
  EXPECT_EQ(consolelines("entertext"), 1);
}

}  // namespace
