// The tune of every game event, in the speaker's tune language.
#pragma once

namespace tarn::tunes {

// Also puts the tune queue into background mode for the rest of the run.
inline constexpr const char* startUp = "MBp8";
inline constexpr const char* shotFired = "MBO0l32>>c<c<c";
inline constexpr const char* creatureShot = "MBO0L32>>cp32>c<<c";
inline constexpr const char* wallBroken = "MBO0l32>C";
inline constexpr const char* blockedByWater = "MBO0l32>>>c>c";
inline constexpr const char* passage = "MBO2l32cegc#fg#df#ad#ga#eg#>c";
inline constexpr const char* playerHitsCreature = "MBO0l32c>cd#";
// Octave 2 is meant here: typed with the digit 0 for the letter O ("02l32..."), the text would
// end at that digit, before its first note.
inline constexpr const char* creatureHitsPlayer = "O0MBO2l32c>>cd#";
inline constexpr const char* ammoTaken = "MBO0l32>>cc#d";
inline constexpr const char* torchTaken = "MBO0l35>>ca16e";
inline constexpr const char* gemTaken = "MBO0l35>>>c<ceg";
inline constexpr const char* keyTaken = "MBO0l32>>>cegcegceg>l16c";
inline constexpr const char* keyRefused = "MBO0l16>c<c";
inline constexpr const char* doorOpened = "MBO0l32>>cgbcgb>l20c";
inline constexpr const char* doorLocked = "MBO0l32<<gc";
inline constexpr const char* gameOver = "MBo0l16cdegdegaega>c<l8c";

}  // namespace tarn::tunes
