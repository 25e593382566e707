// The record on each product template: what it costs and its recipe, the ingredient numbers (1-based)
// in the order they must lie on the plate.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace velmo {

class ProductManager : public Behaviour {
  VELMO_CLASS(ProductManager)
 public:
  int price = 100;
  int totalIngredients = 0;
  std::vector<int> ingredientsIDs;

  bool WantsUpdate() const override { return false; }
};

}  // namespace velmo
