// Asset files as the runtime reads them: the assets folder first, then what the build baked from it.
// - The build writes PNG pictures and WAV sounds made from the SVG and recipe sources into
//   <build>/assets (see cmake/Assets.cmake); VELMO_BAKED_ASSETS overrides that folder.
// - The baked folder belongs to the source assets folder only: another assets root (tests, --assets)
//   brings its own files, so a name that happens to match never plays or shows the wrong one.
#pragma once

#include <initializer_list>
#include <string>

namespace velmo {

// The baked folder for the current assets root; empty when there is none.
std::string BakedAssetsDir();

// The first existing file <dir>/<name><ext>, trying the assets root then the baked folder for each
// extension in turn; empty when none exists or `name` is not a plain relative asset name.
std::string FindAssetFile(const std::string& dir, const std::string& name, std::initializer_list<const char*> exts);

}  // namespace velmo
