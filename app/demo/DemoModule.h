// The demo module: the behaviours of the small demo scenes, one per runtime feature. Asks for the
// engine module first.
#pragma once

namespace velmo {

void RegisterDemoModule();

}  // namespace velmo
