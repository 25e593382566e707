// Start-up and shut-down shared by every way of running velmo (window, headless, driver, autoplay).
// - Boot: the data-folder override, the claim on the data folder (one game per folder), the log file,
//   the assets folder, the store, the random seed and the registration of every class the scene files
//   name. Safe to call more than once in a process (tests): classes are registered only the first
//   time, the store is reopened.
// - LoadFirstScene builds the first scene now (not deferred), so the first frame already runs it.
// - Shutdown ends the run cleanly: scenes destroyed while the runtime still exists, store closed.
#pragma once

#include <string>

#include "app/Options.h"

namespace velmo {

// The exit code of a start refused because another copy of the game runs on the data folder.
inline constexpr int kExitFolderInUse = 3;

// The scene `velmo` starts with when --scene is not given.
inline constexpr const char* kFirstScene = "Start";

// False when another copy of the game runs on the same data folder: then nothing was started, neither
// the log nor the store was touched, and `inUse` (when given) holds the message for the player.
bool Boot(const Options& options, std::string* inUse = nullptr);
// Every module the app links (hub, host, i18n, engine, demo, burger); registers once per process,
// later calls do nothing.
void RegisterAllClasses();
// --scene or kFirstScene. False (and a log line) when it could not be loaded.
bool LoadFirstScene(const Options& options);
// Destroys every scene (their OnDestroy runs), closes the store (committing what is pending) and the
// log, and lets go of the data folder.
void Shutdown();

}  // namespace velmo
