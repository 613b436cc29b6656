// The texts the engine keys its behaviour on: the game states, the room fade states and the
// names of the script sources. They are stored in the engine state (and so in save games) and
// compared with what game data and the trace hold, so the texts themselves never change; code
// names them only through these constants, so that a misspelt one does not compile.
#pragma once

namespace eng {

// `gamestate`, in the order a game goes through them.
inline constexpr const char* kPrepreloading = "prepreloading";  // waits for the loading picture
inline constexpr const char* kPreloading = "preloading";        // the loading screen fades in
inline constexpr const char* kLoading = "loading";              // the next tick starts the loader
inline constexpr const char* kIsloading = "isloading";          // the loader runs
inline constexpr const char* kLoadingdone = "loadingdone";      // the loading screen fades out
inline constexpr const char* kIngame = "ingame";                // the tick runs the game
inline constexpr const char* kClosing = "closing";              // the program is closing

// `fadestate`: the fade of the room between two rooms.
inline constexpr const char* kFadeEmpty = "leer";   // nothing of the room is shown
inline constexpr const char* kFadeIn = "fadein";    // the room fades in
inline constexpr const char* kFadeFull = "voll";    // the room is fully shown
inline constexpr const char* kFadeOut = "fadeout";  // the room fades out

// `queuedcommand` while a load waits for the room's fade-out (the double quotes belong to it).
inline constexpr const char* kQueuedLoad = "\"loadgame\"";

// The script sources the command reader reads from.
inline constexpr const char* kSourceAction = "obj";     // the action queue (and direct calls)
inline constexpr const char* kSourceEnterExit = "obo";  // the enter/exit queue
inline constexpr const char* kSourceLoop1 = "ob2";      // loop 1
inline constexpr const char* kSourceLoop2 = "ob3";      // loop 2
inline constexpr const char* kSourceFunction = "obf";   // followed by the function slot 1..100
inline constexpr const char* kSourceCutscene = "cut";   // the running cutscene or minicut
inline constexpr const char* kSourceMain = "mai";       // the main script

// Their reader slots in `cursorlines` and `cursorcolumns`: function slot d reads from
// kFunctionReaders + d; slot 4 and the last are never read.
inline constexpr int kActionReader = 1;
inline constexpr int kLoop1Reader = 2;
inline constexpr int kLoop2Reader = 3;
inline constexpr int kEnterExitReader = 5;
inline constexpr int kFunctionReaders = 5;

}  // namespace eng
