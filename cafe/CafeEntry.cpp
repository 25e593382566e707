/*
 * Puts the free play mode in the store before asking for any scene, so the mode is already there
 * when "Game-cafe" loads, whether through the loading panel or directly.
 */
#include "cafe/CafeEntry.h"

#include "engine/Describe.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "host/AdShow.h"
#include "hub/panels/LoadPanel.h"
#include "hub/panels/UIManager.h"

namespace velmo {

void CafeEntry::Describe(ClassBuilder<CafeEntry>& c) { c.VELMO_OP(PlayFreePlay); }

void CafeEntry::PlayFreePlay() {
  AdShow::AdStartToGame();
  Store::Get().SetString("gameMode", "FREEPLAY");
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<LoadPanel>();
  if (LoadPanel* p = ui.GetPanel<LoadPanel>()) p->GoMain([] { SceneManager::Get().LoadScene("Game-cafe"); });
  else SceneManager::Get().LoadScene("Game-cafe");
}

}  // namespace velmo
