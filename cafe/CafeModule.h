// The cafe game's classes, registered with the runtime as the module "cafe".
#pragma once

namespace velmo {

void RegisterCafeClasses();

}  // namespace velmo
