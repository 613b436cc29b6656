/*
 * Builds the fixed table of script commands, each name tied to its handler from the per-group
 * command units included here, its skip class and its group, and offers two ways to read it.
 * commandtable hands out a read-only view of the whole table, and findcommand resolves one
 * lower-cased command text to its entry. Several names share a handler: "runto" runs walkto,
 * "showinventory" runs showinv, and "playvideo" and "stopvideo" run playavi and stopavi. "return"
 * and "break" map to the handlers returnsubroom and breakscript. The table is constexpr with
 * static storage inside an anonymous namespace, so it exists once and never changes at run time.
 */
#include "scripting/commandtable.h"

#include <array>

#include "scripting/charcommands.h"
#include "scripting/clickcommands.h"
#include "scripting/dialogcommands.h"
#include "scripting/effectcommands.h"
#include "scripting/flowcommands.h"
#include "scripting/gamecommands.h"
#include "scripting/itemcommands.h"
#include "scripting/objectcommands.h"
#include "scripting/overlaycommands.h"
#include "scripting/particlecommands.h"
#include "scripting/roomcommands.h"
#include "scripting/soundcommands.h"
#include "scripting/speechcommands.h"
#include "scripting/varcommands.h"
#include "scripting/videocommands.h"
#include "scripting/walkcommands.h"

namespace eng {

namespace {

// Each handler sits in the commands unit of its group (scripting/<group>commands).
constexpr std::array<Commandentry, 129> kCommands{{
    {"test", cmd::test, Skipclass::none, commandgroup::flow},
    {"starteffect", cmd::starteffect, Skipclass::none, commandgroup::effects},
    {"stopeffect", cmd::stopeffect, Skipclass::none, commandgroup::effects},
    {"wait", cmd::wait, Skipclass::none, commandgroup::flow},
    {"moviewait", cmd::moviewait, Skipclass::skipped, commandgroup::video},
    {"setlanguage", cmd::setlanguage, Skipclass::none, commandgroup::variables},
    {"stopskip", cmd::stopskip, Skipclass::none, commandgroup::flow},
    {"settransparency", cmd::settransparency, Skipclass::none, commandgroup::flow},
    {"group", cmd::group, Skipclass::none, commandgroup::objects},
    {"setstring", cmd::setstring, Skipclass::none, commandgroup::variables},
    {"textspeed", cmd::textspeed, Skipclass::none, commandgroup::flow},
    {"textenabled", cmd::textenabled, Skipclass::none, commandgroup::flow},
    {"quit", cmd::quit, Skipclass::none, commandgroup::game},
    {"loadgame", cmd::loadgame, Skipclass::none, commandgroup::game},
    {"savegame", cmd::savegame, Skipclass::none, commandgroup::game},
    {"enablemenu", cmd::enablemenu, Skipclass::none, commandgroup::flow},
    {"enablemouse", cmd::enablemouse, Skipclass::none, commandgroup::flow},
    {"showmouse", cmd::showmouse, Skipclass::none, commandgroup::flow},
    {"linkchar", cmd::linkchar, Skipclass::none, commandgroup::characters},
    {"unlinkchar", cmd::unlinkchar, Skipclass::none, commandgroup::characters},
    {"movetext", cmd::movetext, Skipclass::instant, commandgroup::speech},
    {"moveobj", cmd::moveobj, Skipclass::instant, commandgroup::objects},
    {"savestring", cmd::savestring, Skipclass::none, commandgroup::variables},
    {"loadstring", cmd::loadstring, Skipclass::none, commandgroup::variables},
    {"savenum", cmd::savenum, Skipclass::none, commandgroup::variables},
    {"loadnum", cmd::loadnum, Skipclass::none, commandgroup::variables},
    {"taskbar", cmd::taskbar, Skipclass::none, commandgroup::rooms},
    {"randomnum", cmd::randomnum, Skipclass::none, commandgroup::variables},
    {"sqrt", cmd::sqrt, Skipclass::none, commandgroup::variables},
    {"setnum", cmd::setnum, Skipclass::none, commandgroup::variables},
    {"exchange", cmd::exchange, Skipclass::none, commandgroup::characters},
    {"restart", cmd::restart, Skipclass::none, commandgroup::game},
    {"jiggle", cmd::jiggle, Skipclass::skipped, commandgroup::effects},
    {"switchchar", cmd::switchchar, Skipclass::none, commandgroup::characters},
    {"textscene", cmd::textscene, Skipclass::none, commandgroup::dialogue},
    {"textscenestyle", cmd::textscenestyle, Skipclass::none, commandgroup::dialogue},
    {"timer", cmd::timer, Skipclass::none, commandgroup::flow},
    {"activate", cmd::activate, Skipclass::none, commandgroup::dialogue},
    {"deactivate", cmd::deactivate, Skipclass::none, commandgroup::dialogue},
    {"gotolevel", cmd::gotolevel, Skipclass::none, commandgroup::dialogue},
    {"endscene", cmd::endscene, Skipclass::none, commandgroup::dialogue},
    {"minicut", cmd::minicut, Skipclass::none, commandgroup::flow},
    {"cutscene", cmd::cutscene, Skipclass::none, commandgroup::flow},
    {"function", cmd::function, Skipclass::none, commandgroup::flow},
    {"stopfunction", cmd::stopfunction, Skipclass::none, commandgroup::flow},
    {"setpos", cmd::setpos, Skipclass::none, commandgroup::rooms},
    {"scrollspeed", cmd::scrollspeed, Skipclass::none, commandgroup::rooms},
    {"givelink", cmd::givelink, Skipclass::none, commandgroup::items},
    {"link", cmd::link, Skipclass::none, commandgroup::items},
    {"stopzooming", cmd::stopzooming, Skipclass::none, commandgroup::characters},
    {"charzoom", cmd::charzoom, Skipclass::none, commandgroup::characters},
    {"setlight", cmd::setlight, Skipclass::none, commandgroup::rooms},
    {"setobjlight", cmd::setobjlight, Skipclass::none, commandgroup::objects},
    {"setcharlight", cmd::setcharlight, Skipclass::none, commandgroup::characters},
    {"return", cmd::returnsubroom, Skipclass::none, commandgroup::overlays},
    {"coinreturn", cmd::coinreturn, Skipclass::none, commandgroup::overlays},
    {"popupcoin", cmd::popupcoin, Skipclass::none, commandgroup::overlays},
    {"coinsub", cmd::coinsub, Skipclass::none, commandgroup::overlays},
    {"subroom", cmd::subroom, Skipclass::none, commandgroup::overlays},
    {"realcoinreturn", cmd::realcoinreturn, Skipclass::none, commandgroup::overlays},
    {"realreturn", cmd::realreturn, Skipclass::none, commandgroup::overlays},
    {"setwalkmap", cmd::setwalkmap, Skipclass::none, commandgroup::rooms},
    {"set_rect_walkmap", cmd::set_rect_walkmap, Skipclass::none, commandgroup::rooms},
    {"showinv", cmd::showinv, Skipclass::none, commandgroup::overlays},
    {"showinventory", cmd::showinv, Skipclass::none, commandgroup::overlays},
    {"setitem", cmd::setitem, Skipclass::instant, commandgroup::items},
    {"pickup", cmd::pickup, Skipclass::skipped, commandgroup::items},
    {"instmouse", cmd::instmouse, Skipclass::none, commandgroup::flow},
    {"instobj", cmd::instobj, Skipclass::skipped, commandgroup::objects},
    {"setfont", cmd::setfont, Skipclass::none, commandgroup::characters},
    {"showinfo", cmd::showinfo, Skipclass::none, commandgroup::speech},
    {"infotextcolor", cmd::infotextcolor, Skipclass::none, commandgroup::speech},
    {"offtextcolor", cmd::offtextcolor, Skipclass::none, commandgroup::speech},
    {"runspeed", cmd::runspeed, Skipclass::none, commandgroup::characters},
    {"setfocus", cmd::setfocus, Skipclass::none, commandgroup::characters},
    {"fadespeed", cmd::fadespeed, Skipclass::none, commandgroup::sound},
    {"musicvolume", cmd::musicvolume, Skipclass::none, commandgroup::sound},
    {"speechvolume", cmd::speechvolume, Skipclass::none, commandgroup::sound},
    {"setscreenchange", cmd::setscreenchange, Skipclass::none, commandgroup::rooms},
    {"break", cmd::breakscript, Skipclass::none, commandgroup::flow},
    {"setbool", cmd::setbool, Skipclass::none, commandgroup::variables},
    {"setobj", cmd::setobj, Skipclass::instant, commandgroup::objects},
    {"setchar", cmd::setchar, Skipclass::skipped, commandgroup::characters},
    {"turnitoff", cmd::turnitoff, Skipclass::none, commandgroup::characters},
    {"walkto", cmd::walkto, Skipclass::none, commandgroup::walking},
    {"runto", cmd::walkto, Skipclass::none, commandgroup::walking},
    {"stepto", cmd::stepto, Skipclass::none, commandgroup::walking},
    {"follow", cmd::follow, Skipclass::none, commandgroup::walking},
    {"lookto", cmd::lookto, Skipclass::none, commandgroup::walking},
    {"beamto", cmd::beamto, Skipclass::none, commandgroup::walking},
    {"command", cmd::command, Skipclass::none, commandgroup::flow},
    {"entertext", cmd::entertext, Skipclass::skipped, commandgroup::speech},
    {"simclick", cmd::simclick, Skipclass::none, commandgroup::flow},
    {"charsimclick", cmd::charsimclick, Skipclass::none, commandgroup::flow},
    {"itemsimclick", cmd::itemsimclick, Skipclass::none, commandgroup::flow},
    {"textout", cmd::textout, Skipclass::none, commandgroup::speech},
    {"textalign", cmd::textalign, Skipclass::none, commandgroup::speech},
    {"bindtext", cmd::bindtext, Skipclass::none, commandgroup::speech},
    {"texthide", cmd::texthide, Skipclass::none, commandgroup::speech},
    {"hidealltext", cmd::hidealltext, Skipclass::none, commandgroup::speech},
    {"showalltext", cmd::showalltext, Skipclass::none, commandgroup::speech},
    {"setparticles", cmd::setparticles, Skipclass::none, commandgroup::particles},
    {"particleview", cmd::particleview, Skipclass::none, commandgroup::particles},
    {"startparticles", cmd::startparticles, Skipclass::none, commandgroup::particles},
    {"stopparticles", cmd::stopparticles, Skipclass::none, commandgroup::particles},
    {"playanimation", cmd::playanimation, Skipclass::skipped, commandgroup::video},
    {"stopanimation", cmd::stopanimation, Skipclass::none, commandgroup::video},
    {"playavi", cmd::playavi, Skipclass::skipped, commandgroup::video},
    {"playvideo", cmd::playavi, Skipclass::skipped, commandgroup::video},
    {"stopavi", cmd::stopavi, Skipclass::none, commandgroup::video},
    {"stopvideo", cmd::stopavi, Skipclass::none, commandgroup::video},
    {"inv_up", cmd::inv_up, Skipclass::none, commandgroup::overlays},
    {"inv_down", cmd::inv_down, Skipclass::none, commandgroup::overlays},
    {"additem", cmd::additem, Skipclass::none, commandgroup::items},
    {"delitem", cmd::delitem, Skipclass::none, commandgroup::items},
    {"enablefxshape", cmd::enablefxshape, Skipclass::none, commandgroup::rooms},
    {"setwalksound", cmd::setwalksound, Skipclass::none, commandgroup::sound},
    {"offspeech", cmd::offspeech, Skipclass::skipped, commandgroup::speech},
    {"speech", cmd::speech, Skipclass::skipped, commandgroup::speech},
    {"loopstop", cmd::loopstop, Skipclass::none, commandgroup::sound},
    {"loopsound", cmd::loopsound, Skipclass::skipped, commandgroup::sound},
    {"stopsound", cmd::stopsound, Skipclass::skipped, commandgroup::sound},
    {"playsound", cmd::playsound, Skipclass::skipped, commandgroup::sound},
    {"playmusic", cmd::playmusic, Skipclass::music, commandgroup::sound},
    {"stopmusic", cmd::stopmusic, Skipclass::instant, commandgroup::sound},
    {"loadchar", cmd::loadchar, Skipclass::none, commandgroup::characters},
    {"extractsound", cmd::extractsound, Skipclass::none, commandgroup::sound},
    {"unloadroom", cmd::unloadroom, Skipclass::room, commandgroup::rooms},
    {"loadroom", cmd::loadroom, Skipclass::room, commandgroup::rooms},
}};

}  // namespace

// The span views the static array directly, so it stays valid for the whole program and nothing is
// copied. Because the array's element count is written out, adding a command means raising that
// count as well. One initializer too many fails to compile. One too few leaves a value-initialized
// entry with an empty name and a null handler.
std::span<const Commandentry> commandtable() { return kCommands; }

// Only the start of `lower` is matched, so any argument text after the name, such as "(500)" in
// "wait(500)", is allowed and ignored here. The table names are all lower case, so a caller must
// lower-case the text first; "Wait(500)" matches nothing and gives null.
const Commandentry* findcommand(std::string_view lower) {
  // Holds the longest match seen so far; null means no table name has matched yet.
  const Commandentry* best = nullptr;
  // Every entry is checked, so table order does not matter except on ties. For
  // "setobjlight(lamp,0,0,0)" both "setobj" (6 letters) and "setobjlight" (11) are prefixes:
  // "setobj" is taken first, then replaced because 11 > 6. "textscenestyle" wins over "textscene"
  // and "speechvolume" over "speech" in the same way. The comparison is strict, so on equal length
  // the earlier entry stays.
  for (const Commandentry& e : kCommands)
    if (lower.starts_with(e.name) && (!best || e.name.size() > best->name.size())) best = &e;
  // Null when no name is a prefix of the text, for example an empty string or an unknown word; the
  // caller must check before calling run.
  return best;
}

}  // namespace eng
