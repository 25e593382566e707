// Scene and template files: reading, validating and building object trees from them.
// - Files are JSON (comments allowed) under the assets root: scenes in "scenes/<Name>.scene",
//   templates in "resources/<path>.prefab" (loaded by resource path, "UI/MainPanel").
// - Parse may run on any thread (it only reads and parses); Build runs on the main thread. Files are
//   read into SceneValues (engine/SceneValue.h); a text that reader refuses goes to the JSON reader,
//   whose words the refusal keeps.
// - Build validates every object, component, field, binding, reference and template before it hands
//   anything out: on any error it builds nothing and returns the errors, each naming the file, the
//   object path and the field.
//
// The format, in short (a scene: {"objects": [...], "buildIndex": N}; a template: one object):
//   {"name", "tag", "layer", "active", "position": [x, y(, z)], "rotation": [x, y, z], "scale": [x, y(, z)],
//    "rect": {"anchorMin", "anchorMax", "pivot", "pos", "size"},            -- present: a UI object
//    "components": [{"type": "Class", "<field>": value, "enabled": bool}], "children": [...],
//    "template": "UI/Button",                        -- an instance; its own keys apply to the root,
//    "overrides": {"Label": {"Text.text": "Play", "active": false}},  -- "" is the instance's root
//    "repeat": {"var": "i", "from": 1, "count": 60}} -- "Level{i}"; exactly "{expr}" is a number
// - Object paths in a scene start at its roots (the first root of that name); in a template at its
//   root ("" is the root itself). Every path is resolved once the whole file is built.
// - Inside a repeat, "{{" is a plain "{", and a number from "{i}" is taken as text by text fields.
// - A template reference inside its own template (even through a field) is a cycle and refused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneValue.h"

namespace velmo {

struct LoadError {
  std::string file;
  std::string path;   // object path inside the file ("Canvas/Panel/Button")
  std::string field;  // "Image.color", "components[2]", ... ; empty when the object itself is wrong
  std::string message;
  std::string ToString() const;  // "file: path: field: message"
};

// A parsed scene file, ready to be built.
struct SceneBuild {
  std::string name;
  std::string file;
  SceneDoc doc;
  std::vector<LoadError> errors;  // parse errors (a file that is missing or not JSON)
  bool parsed = false;
};

class SceneLoader {
 public:
  // Full path of scene `name`'s file, empty when there is none.
  static std::string SceneFile(const std::string& name);
  static std::string TemplateFile(const std::string& resourcePath);
  // Reads and parses; any thread.
  static std::shared_ptr<SceneBuild> Parse(const std::string& name);
  // Parses `text` as the file of scene `name` would be (tools, fuzzing: no file needed).
  static std::shared_ptr<SceneBuild> ParseText(const std::string& name, std::string text);
  // Builds the detached roots of a parsed scene (main thread). On any error: false, roots empty.
  static bool Build(SceneBuild& build, std::vector<std::unique_ptr<GameObject>>& roots, std::vector<LoadError>& errors);
  // Builds a template's detached root (main thread); null with errors when it is wrong.
  static std::unique_ptr<GameObject> BuildTemplate(const std::string& resourcePath, std::vector<LoadError>& errors);
  // Builds an already parsed `doc` as the template file at `resourcePath` would be (fuzzing reads one
  // text both ways); templates it instances load as usual.
  static std::unique_ptr<GameObject> BuildTemplateDoc(const std::string& resourcePath, const SceneValue& doc,
                                                      std::vector<LoadError>& errors);
};

}  // namespace velmo
