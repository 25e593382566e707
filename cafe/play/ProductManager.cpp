/*
 * Registers the product record's price and recipe fields; it holds no logic.
 */
#include "cafe/play/ProductManager.h"

#include "engine/Describe.h"

namespace velmo {

void ProductManager::Describe(ClassBuilder<ProductManager>& c) {
  c.VELMO_FIELD(price).VELMO_FIELD(totalIngredients).VELMO_FIELD(ingredientsIDs);
}

}  // namespace velmo
