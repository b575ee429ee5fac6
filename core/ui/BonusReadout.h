#pragma once
// The player's run bonuses written into a readout: the lives (base plus the car in use), the
// score bonus and the coin bonus, the two bonuses followed by `percent`. A missing label is
// skipped; without a PlayerCenter nothing is written.
#include <string_view>

namespace engine::ui {
class Text;
}

void ShowBonuses(engine::ui::Text* hp, engine::ui::Text* score, engine::ui::Text* coin, std::string_view percent);
