// What the programs tell the page around them (programs/web/page.js).
#pragma once

#include <string>

namespace tarn {

// Writes the game folder to the browser's storage.
void saveGameFolder();
// A line under the picture, such as the editor's farewell.
void showLineInPage(const std::string& line);
// The folder and the name of the board the page wants the game to open first, once; empty when
// none.
std::string takeFirstBoardFolderFromPage();
std::string takeFirstBoardNameFromPage();
// Whether the page was hidden since the last call, and so asks the game to keep itself now.
bool pageAsksToKeep();
// The same, without taking the request.
bool pageWaitsToKeep();
// Says that the programs have ended, so that the page can say so.
void announceEnd();

}  // namespace tarn
