// Includes point down the layers: engine, i18n, host, hub, the games (burger, cafe), app, lowest first
// (docs/ARCHITECTURE.md). A folder includes its own headers and those of the layers below it; the two
// games never include each other. These tests read every include of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Files.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

struct Layer {
  std::string_view folder;
  int rank;  // lower ranks are lower layers; the games share one rank, so neither sees the other
};
constexpr Layer kLayers[] = {{"engine", 0}, {"i18n", 1}, {"host", 2}, {"hub", 3},
                             {"burger", 4}, {"cafe", 4}, {"app", 5}};

const Layer* LayerOf(std::string_view folder) {
  for (const Layer& l : kLayers)
    if (l.folder == folder) return &l;
  return nullptr;
}

std::string FirstPart(const fs::path& p) { return p.empty() ? std::string() : p.begin()->string(); }

struct Violation {
  std::string file;  // relative to the root, "engine/Runtime.cpp"
  int line = 0;
  std::string include;  // as written, "hub/LoadScene.h"
  std::string Text() const { return file + ":" + std::to_string(line) + ": #include " + include; }
};

struct ScanResult {
  std::vector<Violation> violations;
  std::vector<std::string> folders;  // layer folders that held at least one file
  int includes = 0;                  // includes of our own files that were checked
};

// The folder of the tree that `include` (written in `file`, relative to `root`) names: a quoted
// include is first looked up beside the including file ("../" always is), then from the root. Empty
// for a header of a library (not in the tree).
std::string TargetFolder(const fs::path& root, const fs::path& file, const std::string& include, bool quoted) {
  if (quoted) {
    const fs::path beside = (file.parent_path() / include).lexically_normal();
    if (fs::exists(root / beside) || include.starts_with("..")) return FirstPart(beside);
  }
  const std::string first = FirstPart(fs::path(include).lexically_normal());
  if (LayerOf(first)) return first;  // also when the header is missing: the build says that
  if (quoted && fs::is_directory(root / first) && fs::exists(root / include)) return first;  // tests/, tools/...
  return {};
}

ScanResult Scan(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  ScanResult out;
  for (const Layer& layer : kLayers) {
    const fs::path dir = root / layer.folder;
    if (!fs::is_directory(dir)) continue;  // a game that does not exist yet
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inc"))
        files.push_back(fs::relative(e.path(), root));
    }
    if (files.empty()) continue;
    out.folders.emplace_back(layer.folder);
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(root / file);
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        const bool quoted = m[1] == "\"";
        const std::string target = TargetFolder(root, file, m[2], quoted);
        if (target.empty()) continue;
        ++out.includes;
        const Layer* to = LayerOf(target);
        const bool allowed = target == layer.folder || (to && to->rank < layer.rank);
        if (!allowed)
          out.violations.push_back(
              {file.generic_string(), line, (quoted ? "\"" : "<") + m[2].str() + (quoted ? "\"" : ">")});
      }
    }
  }
  return out;
}

std::string Listed(const std::vector<Violation>& vs) {
  std::string s;
  for (const Violation& v : vs) s += "  " + v.Text() + "\n";
  return s;
}

TEST(Layering, EveryIncludeOfTheTreePointsDownTheLayers) {
  const ScanResult r = Scan(VELMO_SOURCE_DIR);
  EXPECT_TRUE(r.violations.empty()) << "includes that point up or across the layers (docs/ARCHITECTURE.md):\n"
                                    << Listed(r.violations);
  // The scan saw the tree: every layer that exists today, and their includes.
  for (std::string_view folder : {"engine", "i18n", "host", "hub", "burger", "app"})
    EXPECT_NE(std::find(r.folders.begin(), r.folders.end(), folder), r.folders.end()) << folder;
  EXPECT_GT(r.includes, 500);
}

TEST(Layering, AnIncludeUpOrAcrossIsNamedWithItsFileLineAndInclude) {
  struct Case {
    const char* file;
    const char* text;
    bool allowed;
  };
  const Case cases[] = {
      {"engine/Up.cpp", "#include \"engine/Runtime.h\"\n\n#include \"hub/LoadScene.h\"\n", false},
      {"engine/Angle.h", "#include <vector>\n#include <i18n/LanguageManager.h>\n", false},
      {"i18n/Up.cpp", "#include \"host/AdShow.h\"\n", false},
      {"host/Down.cpp", "#include \"i18n/LanguageManager.h\"\n#include \"engine/Log.h\"\n", true},
      {"host/Up.cpp", "  #  include \"burger/play/LevelTimer.h\"\n", false},
      {"hub/Down.cpp", "#include \"host/AdShow.h\"\n#include \"hub/panels/PanelBase.h\"\n", true},
      {"hub/Relative.cpp", "#include \"../burger/menus/Menu.h\"\n", false},
      {"burger/play/Across.cpp", "#include \"cafe/play/Plate.h\"\n", false},
      {"burger/play/Within.cpp", "#include \"burger/menus/Menu.h\"\n#include \"hub/LoadScene.h\"\n", true},
      {"burger/play/Beside.cpp", "#include \"Beside.h\"\n", true},
      {"burger/play/Beside.h", "// a header of its own folder, included without the folder\n", true},
      {"cafe/menus/Across.h", "#include <burger/play/LevelTimer.h>\n", false},
      {"cafe/play/Up.cpp", "#include \"app/Boot.h\"\n", false},
      {"app/Down.cpp", "#include \"burger/play/LevelTimer.h\"\n#include \"cafe/play/Plate.h\"\n", true},
      {"engine/Tests.cpp", "#include \"tests/support/Files.h\"\n", false},
      {"engine/Library.cpp", "#include \"nlohmann/json.hpp\"\n#include <SDL.h>\n", true},
      {"engine/Commented.cpp", "// #include \"hub/LoadScene.h\" was here\n", true},
  };
  test::TempDir tree("layering");
  ASSERT_TRUE(test::WriteFile(tree / "tests/support/Files.h", ""));
  for (const Case& c : cases) ASSERT_TRUE(test::WriteFile(tree / c.file, c.text));

  const std::vector<Violation> found = Scan(tree.path()).violations;
  for (const Case& c : cases) {
    const bool named = std::any_of(found.begin(), found.end(), [&](const Violation& v) { return v.file == c.file; });
    EXPECT_EQ(named, !c.allowed) << c.file << "; found:\n" << Listed(found);
  }
  // Each names the file, the line and the include as written.
  std::vector<std::string> texts;
  for (const Violation& v : found) texts.push_back(v.Text());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "engine/Up.cpp:3: #include \"hub/LoadScene.h\""), texts.end())
      << Listed(found);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "cafe/menus/Across.h:1: #include <burger/play/LevelTimer.h>"),
            texts.end())
      << Listed(found);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "hub/Relative.cpp:1: #include \"../burger/menus/Menu.h\""),
            texts.end())
      << Listed(found);
}

}  // namespace
}  // namespace velmo
