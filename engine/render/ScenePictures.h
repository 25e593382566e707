// The pictures the loaded scenes can come to show, so a window can have them ready before the
// frames that show them: every picture field of every object (inactive ones too) and of every
// template those objects name, followed through templates of templates.
// - Picture-store names (with a ':') are left out: their owner brings them.
// - Main thread only; walks the scenes once (a scene load, not a frame).
#pragma once

#include <string>
#include <vector>

namespace velmo {

// `own`, when given, gets those a component shows now (its picture field, not one of a list): with
// every scene's start run, what the scene shows or brings up later (a loading cover, a pop-up's
// backdrop) rather than what it could switch to (another world's backdrops).
std::vector<std::string> PicturesOfLoadedScenes(std::vector<std::string>* own = nullptr);

}  // namespace velmo
