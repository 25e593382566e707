// Calls an operation of a play class on a scene object by the class's registered name, so classes
// that run beside each other (the level clock, the customer's patience) need not see each other's
// headers. A missing object, class or operation logs one line and does nothing.
#pragma once
#include <string_view>

namespace velmo {

// Calls `method` (no argument) of the `className` component on the object at `path` (FindInScenes).
// False when nothing was called.
bool CallPlayOperation(std::string_view path, std::string_view className, std::string_view method,
                       std::string_view who);

}  // namespace velmo
