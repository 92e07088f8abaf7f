// The in-level menu.
#include "game/flow/PlayUI.h"

namespace game {

int PlayUI::levelselectionOn = 0;

void PlayUI::reflect(lh::TypeBuilder<PlayUI>& t) { t.field("pausePanel", &PlayUI::pausePanel); }

}  // namespace game
