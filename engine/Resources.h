// Assets by name: templates (prefabs) by resource path, data files, and whether pictures and sounds
// exist. Everything lives under one assets root (SetRoot, else $VELMO_ASSETS, else the source tree's
// assets/ folder).
// - Templates are built once into a cached prototype that is never active; Instantiate places a copy.
// - Main thread only, except Root(), which a background scene parse reads (set the root at start-up).
// - A bad or missing asset logs one line and answers null / nullopt / false; nothing throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace velmo {

struct LoadError;  // engine/SceneLoader.h

class Resources {
 public:
  // Points every later look-up at `dir` (tests, tools); clears the template cache. Empty: the default.
  static void SetRoot(std::string dir);
  static const std::string& Root();

  // The cached prototype of template `path` ("UI/MainPanel" -> resources/UI/MainPanel.prefab); built on
  // first use. Logs every problem and answers null when the template is missing or wrong.
  static const GameObject* LoadTemplate(std::string_view path);
  // The same, adding the problems to `errors` instead of logging them (the scene loader).
  static const GameObject* LoadTemplate(std::string_view path, std::vector<LoadError>& errors);
  // A copy of template `path` under `parent` (null: a root of the active scene); null if it cannot be loaded.
  static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

  // Text of data file `path`: resources/<path>.xml, .txt or .json (the first that exists), or the
  // exact file when `path` carries its extension. Logs and answers nullopt when there is none.
  static std::optional<std::string> LoadText(std::string_view path);
  // A picture exists when art/<name>.svg or art/<name>.png does (the build bakes svg to png).
  static bool PictureExists(std::string_view name);
  // Logs that picture `name` is missing and draws as a plain rectangle; once per name and assets root,
  // whoever asks first (a scene naming it, `where` = "file: path: field", or the painter).
  static void ReportMissingPicture(std::string_view name, std::string_view where);
  // Length in seconds of sound `name`: from sounds/<name>.sound (a JSON recipe with "seconds") or the
  // header of sounds/<name>.wav; nullopt when neither gives one.
  static std::optional<double> SoundLength(std::string_view name);

  // Forgets every cached template, and what the picture and sound checks found (they are asked of
  // the disk once per name until then). Old prototypes stay alive (unreachable) because live
  // TemplateRefs may still point at them.
  static void ClearCache();

  // Whether `path` is a plain relative asset path: not empty, not absolute, no ".." step, no
  // backslash. Names that come from outside (the driver, host messages) are checked with it.
  static bool IsSafePath(std::string_view path);

 private:
  static std::optional<double> ReadSoundLength(const std::string& name);
};

}  // namespace velmo
