// The recordings of the last three games, kept in the game folder for a report of a problem:
// each game records into a scratch file, which becomes last.rec once the game has ended.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace tarn {

// Newest first.
inline constexpr std::string_view recordingFiles[] = {"last.rec", "last-1.rec", "last-2.rec"};
// Where the running game records; its name starts with a dot so that no picker lists it.
inline constexpr std::string_view recordingScratch = ".last.rec.new";

// After a game: a recording in the scratch file becomes last.rec and the older ones move down a
// place, the oldest going. A game that left none (it could not start) moves nothing.
void keepNewRecording(const std::filesystem::path& folder);

}  // namespace tarn
