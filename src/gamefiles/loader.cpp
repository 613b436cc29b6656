#include "gamefiles/loader.h"

#include <optional>

#include "gamefiles/apply001.h"
#include "gamefiles/apply002.h"
#include "gamefiles/apply003.h"
#include "gamefiles/apply004.h"
#include "gamefiles/loadermedia.h"
#include "gamefiles/newgame.h"
#include "gamefiles/password.h"
#include "gamefiles/savegame.h"
#include "platform/archive.h"
#include "platform/registry.h"
#include "state/codepage.h"
#include "state/errors.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "state/textfile.h"

namespace eng {

namespace {

void show(LoaderHost& host, const std::string& text) {
  state().loadingtext = text;
  host.repaint();
}

// The text files of the game, read from game.dat into memory: nothing of them touches the disk.
class GameTexts {
 public:
  explicit GameTexts(const LoaderFolders& f)
      : archive_(gamearchives("game.dat").open(f.data / "game.dat")), codepage_(state().codepage) {
    if (!archive_.isOpen()) throw FileError("game.dat is missing or damaged");
  }
  std::optional<std::vector<std::string>> optional(const char* name) {
    std::optional<std::string> bytes = archive_.read(name);
    if (!bytes) return std::nullopt;
    return splitlines(decodecp(*bytes, codepage_));
  }
  std::vector<std::string> required(const char* name) {
    auto lines = optional(name);
    if (!lines) throw FileError(std::string("game.dat holds no ") + name);
    return std::move(*lines);
  }

 private:
  plat::Archive& archive_;
  int codepage_;
};

void summary(const Game002& g2, const Game003& g3) {
  const Engine& e = state();
  int cutscenes = 0;
  for (const ScriptBlock& b : g3.blocks) cutscenes += b.kind == ScriptKind::cutscene;
  syslog("All Game Data read :");
  syslog("   " + std::to_string(e.roomcount) + " Rooms.");
  syslog("   " + std::to_string(e.roomcharcount) + " Characters.");
  syslog("   " + std::to_string(e.itemcount) + " Items.");
  syslog("   " + std::to_string(g2.objects.size()) + " Objects.");
  syslog("   " + std::to_string(cutscenes) + " Scripts.");
}

// Reads game.001 to game.004 from game.dat and puts each in place, then the archive password
// of game.005. False when the version is refused.
bool readgamefiles(LoaderHost& host, const LoaderFolders& f) {
  GameTexts texts(f);
  show(host, "Opening game.dat...");
  const Game001 g1 = parsegame001(texts.required("game.001"));
  if (!g1.accepted) return false;
  applygame001(g1);
  show(host, "Reading game elements...");
  const Game002 g2 = parsegame002(texts.required("game.002"), state().gamewidth);
  applygame002(g2);
  show(host, "Reading scripts...");
  const Game003 g3 = parsegame003(texts.required("game.003"));
  applygame003(g3);
  show(host, "Reading languages...");
  // Without game.004 the language lists stay as game.001 left them: empty.
  if (auto lines = texts.optional("game.004")) applygame004(parsegame004(*lines));
  if (auto lines = texts.optional("game.005"))
    gamearchives("game.dat").setPassword(game005password(*lines, state().archivedivisors));
  summary(g2, g3);
  return true;
}

void restartpoint(LoaderHost& host) {
  show(host, "Creating Restartpoint...");
  writerestartpoint();  // a failure is on the console; the game plays without a restart
  // A slot nobody wrote reads as id 0, which is an image of the list, not a free slot.
  Engine& e = state();
  for (long long i = 1; i <= 15100; ++i) e.images[i].id = -1;
}

void media(LoaderHost& host, const LoaderFolders& f) {
  show(host, "Extracting Musicfiles...");
  unpackmusic(f);
  show(host, "Loading Fonts...");
  loadfonts(f);
  show(host, "Loading mouseicons...");
  loadcursorimages(f);
  show(host, "Loading menu images...");
  loadtaskbarimages(f);
  show(host, "Loading menu images......");
  loadcoinimages(f);
  show(host, "Loading menu images.........");
  loaddialogueandanyimages(f);
  show(host, "Loading item images...");
  loaditemimages(f);
  // The renderer draws the effect textures in the repaint that shows this step.
  state().runtime.effecttexturesdue = true;
  show(host, "Creating specialeffect textures...");
  show(host, "Loading Walksounds...");
  loadwalksounds(f);
}

void forcedclose(LoaderHost& host, const std::string& text) {
  host.errorbox(kRefusalCaption, text);
  state().forceclose = true;
  host.requestclose();
}

void load(LoaderHost& host, const LoaderFolders& f) {
  show(host, "Initializing engine...");
  if (!readgamefiles(host, f)) {
    forcedclose(host, kRefusalText);
    return;
  }
  show(host, "Setting default values...");
  setnewgamedefaults();
  restartpoint(host);
  media(host, f);
  show(host, "Done!");
  syslog("Starting first cutscene...");
  syslog(std::string(36, '.'));
  state().gamestate = kLoadingdone;
}

}  // namespace

void readgamedata(LoaderHost& host) {
  const Engine& e = state();
  const LoaderFolders f{std::filesystem::path(e.exefolder) / "data",
                        std::filesystem::path(e.tempfolder)};
  try {
    load(host, f);
  } catch (const EngineError& err) {
    // The game cannot be played: say why, and close instead of hanging on the loading screen.
    syslog(err.what());
    forcedclose(host, err.what());
  }
}

}  // namespace eng
