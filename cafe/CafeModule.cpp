#include "cafe/CafeModule.h"

#include "cafe/menus/CareerLevelSetup.h"
#include "cafe/menus/CareerMapManager.h"
#include "cafe/menus/CoinpackProperties.h"
#include "cafe/menus/MenuController.h"
#include "cafe/menus/MoneyController.h"
#include "cafe/menus/ShopController.h"
#include "cafe/menus/ShopItemProperties.h"
#include "cafe/play/BackButton.h"
#include "cafe/play/CafeInput.h"
#include "cafe/play/CafeMusic.h"
#include "cafe/play/CandyController.h"
#include "cafe/play/CandyMover.h"
#include "cafe/play/CoffeeMakerController.h"
#include "cafe/play/CustomerController.h"
#include "cafe/play/GrillController.h"
#include "cafe/play/GrillSmoke.h"
#include "cafe/play/HeartBeatAnimationEffect.h"
#include "cafe/play/IngredientsController.h"
#include "cafe/play/MainGameController.h"
#include "cafe/play/PauseManager.h"
#include "cafe/play/PlateController.h"
#include "cafe/play/PopIn.h"
#include "cafe/play/ProductManager.h"
#include "cafe/play/ProductMover.h"
#include "cafe/play/SfxPlayer.h"
#include "cafe/play/SideRequestMover.h"
#include "cafe/play/SideRequestsController.h"
#include "cafe/play/TextMeshController.h"
#include "cafe/play/TextureScroller.h"
#include "cafe/play/TrashBinController.h"
#include "engine/Describe.h"

namespace velmo {

void RegisterCafeClasses() {
  Registry::Get().AddModule("cafe", [](Registry& r) {
    // The level, the customers and their products.
    r.Describe<MainGameController, CustomerController, ProductManager>();
    // Ingredients, the grill, the plate and the bin.
    r.Describe<IngredientsController, GrillController, ProductMover, PlateController, TrashBinController>();
    // Drinks, the coffee maker and the candy jar.
    r.Describe<SideRequestsController, SideRequestMover, CoffeeMakerController, CandyController, CandyMover>();
    // Effects, pause and the back button.
    r.Describe<HeartBeatAnimationEffect, TextMeshController, TextureScroller, SfxPlayer, PauseManager, BackButton>();
    // Looks that follow the play without changing it.
    r.Describe<GrillSmoke, CafeMusic, PopIn>();
    // The pointer gestures' per-frame state.
    CafeInput::RegisterState(r);
    // The screens around the play scene: the menu, the career map, the shop and the coin packs.
    r.Describe<MenuController, CareerMapManager, CareerLevelSetup>();
    r.Describe<ShopController, ShopItemProperties, MoneyController, CoinpackProperties>();
  });
}

}  // namespace velmo
