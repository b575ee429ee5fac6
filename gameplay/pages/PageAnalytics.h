#pragma once
// What the in-run pages send to analytics, in the scheme the facade is set to.
#include "platform/DiVudAdedure.h"

#include <string>
#include <vector>

namespace pages {

// The current song's name ("" before a song is chosen).
[[nodiscard]] std::string SongName();
// Scheme shushu only: "game_play" with "action" = `action` and the song's name.
void GamePlayAction(Vantor::EnumDotData action);
// Scheme pormel only: "ue" with "button" = `button` and "view_show" = `view`.
void UeButton(Vantor::EnumDotData button, Vantor::EnumDotData view);
// The pair list a lost run reports: level_time = the song's play position, music_time = the
// clip's length, both in milliseconds; empty when the song source holds no clip.
[[nodiscard]] std::vector<Vantor::DotObject> LostRunTimes();

}  // namespace pages
