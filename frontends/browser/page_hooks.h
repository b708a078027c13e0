// What the programs tell the page around them (programs/web/page.js).
#pragma once

namespace tarn {

// Writes the game folder to the browser's storage.
void saveGameFolder();
// Whether the page was hidden since the last call, and so asks the game to keep itself now.
bool pageAsksToKeep();
// The same, without taking the request.
bool pageWaitsToKeep();
// Says that the programs have ended, so that the page can say so.
void announceEnd();

}  // namespace tarn
