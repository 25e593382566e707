// The hub module: the hub's scenes, panels, services and promotion events. Asks for the i18n and
// host modules (and so the engine's) first.
#pragma once

namespace velmo {

void RegisterHubModule();

}  // namespace velmo
