// The names of the programs' own files in the folder they start in, shared by the programs and
// the launcher, which finds the hand-over file among them.
#pragma once

#include <string>

namespace tarn {

inline const std::string configFileName = "Config.dat";
inline const std::string helpFileName = "help.dat";
inline const std::string handOverFileName = "temp.dat";
// Where the editor keeps a board with unsaved changes when it quits.
inline const std::string recoveryFileName = "unsaved.tmk";
// Where the game keeps the running game when it ends, to continue it the next time.
inline const std::string savedGameFileName = "save.tws";
// Where --new puts the saved game it sets aside.
inline const std::string setAsideGameFileName = "save.bak";
// Where the game keeps a game whose adventure is over, so that the next one starts afresh.
inline const std::string finishedGameFileName = "finished.tws";
// The best scores of the adventure played in the folder.
inline const std::string bestScoresFileName = "scores.dat";
// The board an adventure starts on.
inline const std::string startBoardFileName = "start.tbk";

}  // namespace tarn
