// The engine state: every table and global of the engine in one object, reached through
// eng::state() (state/state.h). A fresh Engine holds the start values of the program's start,
// before any game is loaded: everything zero, empty or false unless given below.
//
// Tables are checked (state/tables.h): t[i] to write, t.get(i) to read, and an index outside the
// table raises the list-index error. The big ones allocate their entries only when written, so
// a fresh state is small and quick to make; entries above a table's counter read as empty.
//
// The platform's objects (window, canvas with its image list, timer, clock, sound, video) are
// reached through the registry of platform services (platform/registry.h), never from here: the
// state is plain data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/authorsettings.h"
#include "state/basictypes.h"
#include "state/bitmask.h"
#include "state/dateparts.h"
#include "state/effectrecords.h"
#include "state/imagekeys.h"
#include "state/integerlist.h"
#include "state/inuse.h"
#include "state/runtime.h"
#include "state/scriptrecords.h"
#include "state/state.h"
#include "state/statenames.h"
#include "state/tables.h"
#include "state/worldrecords.h"

namespace eng {

// The six-character text that names nobody as the player: the word none in double quotes.
inline constexpr const char* kNobody = "\"none\"";
// The text of an exhausted script source: the word end in double quotes.
inline constexpr const char* kSourceEnd = "\"end\"";
// `currentroom` while no room is shown.
inline constexpr int32_t kNoRoom = 1000;

// The path planner's grid: x -2..197, y -2..99, 1 = blocked.
using Rwalkgrid = Arr<Arr<uint8_t, -2, 99>, -2, 197, "walkgrid">;

// What the path planner remembers of one walker to notice that it goes round in circles: the
// target it planned for, the nearest it has come to it and the plans since (world/pathfinding).
struct Rplanwatch {
  point target{-1000000, -1000000};
  int32_t nearest{};
  int32_t plans{};
};

struct Engine {
  // ---- World tables and counters -----------------------------------------------------------
  Table<Rroom, 1, 1000, 8, "rooms"> rooms{};
  Table<Robj, 1, 2000, 16, "objects"> objects{};
  Table<Rcharacter, 1, 300, 4, "characters"> characters{};
  Tracked<Table<Rroomchar, 1, 300, 4, "roomchars">> roomchars{};
  Table<RItem, 1, 1000, 8, "items"> items{};
  int32_t roomcount{};
  int32_t roomcharcount{};
  int32_t itemcount{};

  // ---- Script, text and interface tables ---------------------------------------------------
  Table<Rcutscene, 1, 5000, 64, "cutscenes"> cutscenes{};
  Arr<Rfunction, 1, 100, "scriptfunctions"> scriptfunctions{};
  Table<Rgameint, 1, 3000, 64, "gameints"> gameints{};
  Table<RGamebool, 1, 1000, 64, "gamebools"> gamebools{};
  // The booleans as game.001 lists them, in its order: a load starts again from these, so that a
  // boolean a script made during play does not outlive a load or a restart.
  std::vector<RGamebool> gamefilebools;
  Arr<Rrecentnum, 1, 20, "recentnums"> recentnums{};
  Arr<RGroup, 1, 25, "groups"> groups{};
  Tracked<Table<RTextline, 1, 1000, 32, "textlines">> textlines{};
  Table<Rfont, 1, 100, 4, "fonts"> fonts{};
  Table<Rimg, -1, 15100, 256, "images"> images{};
  Rimagekeys imagekeys;  // key -> slots of `images`; kept by state/imageslots.h
  RLang lang;
  Arr<RLang, 1, 10, "languages"> languages{};
  Rmediaspeicher imagestore;
  Rmediaspeicher soundstore;
  Rmediaspeicher musicstore;
  Rmediaspeicher moviestore;

  Arr<Arr<std::string, 1, 3>, 1, 20, "commands"> commands{};  // [k][1] name, [2] text, [3] base
  Arr<std::string, 1, 10, "slotnames"> slotnames{};
  Arr<std::string, 1, 100, "timercommands"> timercommands{};
  Arr<int32_t, 1, 100, "timercounts"> timercounts{};
  Arr<int32_t, 1, 106, "cursorlines"> cursorlines{};
  Arr<int32_t, 1, 106, "cursorcolumns"> cursorcolumns{};
  point maincursor;  // X line, Y column
  Arr<std::string, 1, 9, "rowtexts"> rowtexts{};
  Arr<stringlist, 1, 5, "inventorylists"> inventorylists{};
  Arr<uint16_t, 1, 5, "inventoryscroll"> inventoryscroll{};
  Arr<TIntegerList, 1, 5, "inventorycounts"> inventorycounts{};
  Arr<Rkeyslot, 0, 255, "keytable"> keytable{};
  Rwalkgrid walkgrid{};
  Arr<Rplanwatch, 1, 300, "planwatch"> planwatch{};  // by index in roomchars
  // Every "{" of the script in reading order with its "}", as many as there are; the ends
  // come from the reader's own counting rule (state/scripttext.h).
  std::vector<Rmainbrace> mainbraces;
  std::vector<Rloopbrace> loop1braces;
  std::vector<Rloopbrace> loop2braces;

  Rcutmode cutmode;
  Rtextmode textmode;
  Entertextstuff entertext;
  Rkonsole konsole;
  Rmouse mouserec;
  Rmovie movie;
  Reffects effects;
  Arr<Rlightning, 1, 10, "lightnings"> lightnings{};
  Rparticlesettings particlesettings;
  Tracked<Arr<Rparticle, 1, 500, "particles">> particles{};

  // ---- Engine state and room fades ---------------------------------------------------------
  std::string gamestate = kPrepreloading;
  bool forceclose = false;
  std::string loadingtext;
  int32_t loadingfade = 0;
  bool loadingshown = false;
  Rimg loadingimage;
  Rimg holeimage;
  std::string fadestate;  // kFadeEmpty once a game is loaded
  int32_t fadelevel = 0;
  int32_t fadestyle = 0;
  int32_t nextfadestyle = -1;
  // Set where the room starts fading in, cleared by that fade-in's first tick: the tick that
  // queues the room's enter and loop blocks. The fade level cannot tell that tick, because the
  // style may change between the room command and the fade-in.
  bool fadeinstarting = false;
  int32_t tickcount = 0;
  int32_t zerotickstate = 0;
  double lasttime = 0;
  // The game's 8-bit code page for its text files ("Codepage" in config.cfg, 1250..1258).
  int32_t codepage = 1252;
  // The divisors that turn game.005 into the media-archive password ("ArchiveDivisors").
  std::array<int, 4> archivedivisors{7, 3, 5, 4};
  bool paused = false;
  double gamespeed = 1.0;
  std::string queuedcommand;
  int32_t queuedcountdown = 0;
  int32_t pendingloadslot = 0;
  std::string pendingloadroom;  // the room that fades out for a load, back if the load fails

  // ---- Program, folders, window and graphics device ----------------------------------------
  std::string exefolder;
  std::string userfolder;
  std::string tempfolder;
  std::string gametitle;
  int32_t gamewidth = 0;
  int32_t gameheight = 0;
  int32_t screenmode = 0;
  int32_t providerid = 0;
  bool vsync = false;
  std::string devicedescription;
  int32_t monitorwidth = 0;
  int32_t monitorheight = 0;
  rectangle viewrect;
  int32_t gameaspect = 0;
  int32_t screenaspect = 0;
  int32_t systemfontindex = -1;
  int32_t systemfontheight = 0;
  int32_t frameparity = 0;
  int32_t frametarget = -1;
  int32_t overlaytarget = -1;
  int32_t noisetarget = -1;
  int32_t colornoisetarget = -1;
  int32_t scanlinetarget = -1;
  int32_t blurtarget1 = -1;
  int32_t blurtarget2 = -1;
  int32_t blurtarget3 = -1;
  int32_t snapshottarget = -1;
  int32_t effecttarget = -1;
  int32_t fadetarget = -1;
  int32_t fxmasktarget = -1;
  Arr<int32_t, 1, 3> fxscreentargets{};
  Arr<int32_t, 1, 3> fxlayertargets{};
  int32_t fxshapeslot = 0;
  int32_t fxshapestyle = 0;
  bool devicefaultshown = false;
  // The editor link answers only when the player turned it on ("EditorLink = 1" in config.cfg).
  bool editorlinkon = false;
  // Its warnings of the last look and of the one under way: each is written once while it
  // repeats from one look to the next.
  std::vector<std::string> editorlinknotes, editorlinknotesnow;
  bool antialias = true;
  bool antialiasdefault = true;

  // ---- World, camera and walking -----------------------------------------------------------
  int32_t currentroom = 1;
  std::string playername = kNobody;
  std::string lastplayername = kNobody;
  int32_t selfchar = -1;
  int32_t walkcell = 0;
  double walkcelldouble = 0;
  double walkcellsize = 0;
  double runfactor = 1.75;
  int32_t scrollspeed = 4;
  bool camerafollow = true;
  point slideoffset;
  point slidevector;
  point pendingwalkto;
  int32_t shakex = 0;
  int32_t shakey = 0;
  int32_t jiggleticks = 0;
  int32_t jigglestrength = 10;
  bool fxshapesenabled = true;
  int64_t transparency = 0xFF000000LL;
  uint8_t transparencyalpha = 0;
  double degtorad = 0;

  // ---- Verbs, cursor and inventory ---------------------------------------------------------
  std::string currentverb;
  std::string lastverb;
  std::string linkitem;
  std::string givelinkitem;
  std::string linkitemlabel;
  int32_t cursoritem = 0;
  int32_t currentitem = 0;
  std::string actiontext;
  std::string actiontextvar;
  std::string statustext;
  std::string hovername;
  std::string lasthovername;
  bool rehoverdue = false;  // a cutscene ended: the thing under the mouse is hovered anew
  std::string mouseovername;
  std::string clickedthing;
  std::string pressedname;
  int32_t pressedroom = 0;
  int32_t pressedsubroom = 0;
  int32_t pressedcoinroom = 0;
  int32_t hoverroom = 0;
  point mousepos;
  std::string pendingaction;
  bool verbreset = false;
  bool verbpending = false;
  int32_t doubleclickcount = 0;
  bool doubleclickrun = false;
  bool mousevisible = true;
  bool inputblocked = false;
  bool cursorsaved = false;
  point savedcursorpos;
  bool cuthidemouse = false;
  bool stackitems = false;
  int32_t currentinventory = 1;
  std::string linkword;
  std::string giveword;
  std::string walkword;
  std::string linkwordorigin;
  std::string givewordorigin;
  std::string walkwordorigin;

  // ---- Scripts -----------------------------------------------------------------------------
  std::string mainscriptname;
  int32_t mainscriptindex = -1;
  std::string startscene;
  std::string currentline;
  int32_t currentfunction = 1;
  bool runningloop1 = false;
  bool runningloop2 = false;
  bool runningmain = false;
  bool runningfunction = false;
  bool runningenterexit = false;
  bool runningcutscene = false;
  bool skipnext = false;
  bool alreadyfetched = false;
  int32_t actionwait = 0;
  int32_t mainwait = 0;
  int32_t loop1wait = 0;
  int32_t loop2wait = 0;
  stringlist actionqueue;
  stringlist loop1queue;
  stringlist loop2queue;
  stringlist enterexitqueue;
  int32_t exprint = 0;
  double exprfloat = 0;
  double exprresult = 0;
  std::string loop1text;
  std::string loop2text;
  std::string levelblock;
  std::string rowargs;
  stringlist ifnumwarned;
  bool loop2restart = false;
  bool turnitoff = false;
  Rscriptrun scriptrun;

  // ---- Texts, speech and dialogue ----------------------------------------------------------
  bool showtext = true;
  int32_t textspeedlevel = 3;
  std::string infotext;
  int32_t infotextcolor = 0;
  int32_t offtextcolor = 0;
  std::string offspeechtext;
  int32_t offspeechfont = 0;
  int32_t offspeechx = 0;
  int32_t offspeechy = 0;
  int32_t offspeechtime = 0;
  int32_t offspeechtick = 0;
  int32_t offspeechslot = 0;
  bool offspeechvoiced = false;
  int32_t currentlanguage = 0;
  int32_t defaultfont = 1;
  int32_t fontcount = 0;
  int32_t textrefreshpos = 1;
  int32_t rowhighlightstyle = 2;
  int32_t rowbackstyle = 1;
  int32_t rowframecolor = 0;
  int32_t rowfillcolor = 0x888888;
  int32_t rowhovercolor = 0xC0C0C0;
  int32_t rowtextcolor = 0xF0FBFF;
  bool textsceneitems = false;
  int32_t rowclickdelay = 0;
  int32_t textscenefadetotal = 0;
  int32_t textscenefadepos = 0;
  int32_t textscenecolor = 0;
  bool textsceneending = false;
  bool textscenefadein = false;
  uint8_t textscenealpha = 0;
  int32_t statusoffset = 0;

  // ---- Overlay rooms, taskbar and menus ----------------------------------------------------
  bool subroomshown = false;
  int32_t subroomindex = -1;
  int32_t subroomcolor = 0x00FFFFFF;
  uint8_t subroomalpha = 0;
  bool subroomfadein = false;
  int32_t subroomfadetotal = 0;
  int32_t subroomfadepos = 0;
  bool coinenabled = false;
  bool coinopen = false;
  bool coinroomshown = false;
  bool coinrightclick = false;
  bool coinfadein = false;
  int32_t coinroomindex = -1;
  int32_t coinroomcolor = 0x00FFFFFF;
  uint8_t coinroomalpha = 0;
  std::string coinroomname;
  std::string cointarget;
  int32_t coinroomid = 0;
  int32_t coinoffsetx = 0;
  int32_t coinoffsety = 0;
  int32_t coinfadetime = 0;
  int32_t coinfadetotal = 0;
  int32_t coinfadepos = 0;
  rectangle coinbounds;
  point coinpos;
  std::string anyroomname;
  int32_t anyroomindex = -1;
  bool taskbarattop = false;
  bool taskbarvisible = false;
  bool taskbarallowed = false;
  bool taskbarshown = false;
  bool taskbarenabled = false;
  int32_t taskbarheight = 0;
  int32_t taskbarsize = 0;
  int32_t taskbarslide = 0;
  int32_t taskbarslidepos = 0;
  int32_t taskbarmode = 0;
  int32_t taskbarroomindex = 0;
  int32_t taskbarhide = 0;
  std::string taskbarroomname;
  bool usemenuroom = false;
  bool menuroomopen = false;
  bool menuopen = false;
  bool menuconfirm = false;
  bool menufadein = false;
  bool fpschecked = false;
  bool lowfps = false;
  bool showtextoption = false;
  bool itemoncursor = false;
  bool menuenabled = true;
  std::string menuroomname;
  std::string menuhover;
  std::string yesnohover;
  int32_t saveslot = 1;
  int32_t menufadetotal = 0;
  int32_t menufadepos = 0;
  int32_t menucolor = 0;
  int32_t menutextcolor = 0;
  int32_t menuhovercolor = 0;
  int32_t menualpha = 0;
  int32_t menushade = 0;
  uint8_t menutextalpha = 0;

  // ---- Sound and music ---------------------------------------------------------------------
  int32_t musicvolume = 1000;
  int32_t musicvolumenow = 1000;
  int32_t fadespeed = 40;
  double duckfactor = 1.0;
  bool duckmusic = false;
  bool speechactive = false;
  int32_t musicslotvolume1 = 100;
  int32_t musicslotvolume2 = 100;
  std::string currentmusic;
  int32_t musicfadetarget = -100;
  int32_t musicfadepos = -100;
  int32_t musicfadein1 = 0;
  int32_t musicfadein2 = 0;
  int32_t speechvolume = 100;
  int32_t loopslot = 1;
  int32_t speechslot = 0;
  int32_t imagepoolcount = 0;  // 10 + the number of image names (see the loader)
  int32_t soundpoolcount = 0;  // 10 + the number of sound names
  int32_t musicpoolcount = 0;  // the number of music names
  Arr<std::string, 1, 12, "soundnames"> soundnames{};
  Arr<uint32_t, 1, 12, "soundchannels"> soundchannels{};
  Arr<float, 1, 12, "soundfreqs"> soundfreqs{};
  Arr<uint32_t, 1, 5, "speechchannels"> speechchannels{};
  Arr<float, 1, 5, "speechfreqs"> speechfreqs{};
  Arr<uint32_t, 1, 5, "loopchannels"> loopchannels{};
  Arr<float, 1, 5, "loopfreqs"> loopfreqs{};
  Arr<std::string, 1, 5, "loopnames"> loopnames{};
  Arr<uint32_t, 1, 2, "musicstreams"> musicstreams{};
  Arr<uint32_t, 1, 2, "musicmodules"> musicmodules{};
  Arr<float, 1, 2, "musicfreqs"> musicfreqs{};
  Arr<float, 1, 2, "musicmodfreqs"> musicmodfreqs{};
  // Effect streams pushed out of the history while still sounding: freed once they have
  // stopped, so a long game does not keep a decoder and a file open for every sound it played.
  std::vector<uint32_t> retiredsounds;

  // ---- Video and frame animation -----------------------------------------------------------
  int32_t videoticks = 0;
  bool moviewaitflag = false;
  double moviewaituntil = 0;
  point videopos;
  rectangle videorect;

  // ---- Effects and particles ---------------------------------------------------------------
  int32_t particleindex = 1;
  int32_t particleburst = 0;
  // The current room's particle areas, a set bit inside one (world/shapemask.h); present while
  // shapemaskcreated.
  Bitmask shapemask;
  bool shapemaskcreated = false;
  bool windright = false;
  bool windleft = false;
  bool winddown = false;
  bool windup = false;

  // ---- Developer mode and console ----------------------------------------------------------
  bool devmode = false;
  bool debuginfo = false;
  bool debugmore = false;
  bool devkeyheld = false;
  int32_t debugview = 1;
  int32_t debugpage = 1;
  int32_t devkeyticks = 0;

  // ---- Drawing and image bookkeeping -------------------------------------------------------
  // The records being drawn and hit-tested; table entries never move, so these stay valid.
  Rroomobj* drawobject = nullptr;
  Rroomchar* drawchar = nullptr;
  Rroomchar* testchar = nullptr;
  stringlist loadedcharnames;
  stringlist loadedcharinfo;
  stringlist loadedcharflags;

  // ---- Frame loop and graphics device --------------------------------------------------------
  Rruntime runtime;

  // ---- The restart point -------------------------------------------------------------------
  // The author's settings as the loader left them when it wrote the restart point; a restart
  // puts them back (gamefiles/newgame.h).
  Rauthorsettings authorsettings;
};

// The per-instance passes of the tick, the renderer, the hover tests and most character
// commands visit roomchars 1..127 only; the loader, the planner's footprints and a few commands
// visit all 300.
inline constexpr int kRoomcharPassCap = 127;

}  // namespace eng
