// The notice over the game while progress can't be saved (a full disk, a folder that can't be
// written, a lock held elsewhere, disk errors): a band across the top of every frame, in the current
// language, gone as soon as a save reaches the file again. Boot installs it as the draw overlay.
#pragma once

#include "engine/Store.h"
#include "engine/render/DrawList.h"
#include "i18n/LanguageManager.h"

namespace velmo {

// The band, when Store::Get() has trouble; nothing otherwise.
void AddStoreNotice(DrawList& list);
const char* StoreNoticeText(StoreTrouble trouble, Language language);

}  // namespace velmo
