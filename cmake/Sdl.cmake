# SDL2 for the window runtime: the renderer, the text of engine/text and the SDL audio backend live in
# velmo_engine, so it links SDL2, SDL2_image, SDL2_ttf and fontconfig. Included after the modules exist.
# Also builds the bare SDL2 programs under bench/bare/ that the render benchmarks compare against.

pkg_check_modules(VELMO_SDL IMPORTED_TARGET sdl2>=2.0.18 SDL2_image>=2.6 SDL2_ttf>=2.0.18 fontconfig)
if(NOT VELMO_SDL_FOUND)
  message(FATAL_ERROR "SDL2, SDL2_image, SDL2_ttf or fontconfig not found: install the Debian packages "
    "libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev (scripts/setup.sh installs them)")
endif()

target_link_libraries(velmo_engine PUBLIC PkgConfig::VELMO_SDL)
# Where the asset baking (cmake/Assets.cmake) writes PNG and WAV files is VELMO_BAKED_ASSETS, defined
# beside VELMO_SOURCE_ASSETS in the top-level CMakeLists.txt.

# Bare SDL2 programs: the yardsticks of bench/render_bench.cpp and of the whole-process measurements.
file(GLOB velmo_bare_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/bare/*.cpp)
foreach(src ${velmo_bare_srcs})
  get_filename_component(bname ${src} NAME_WE)
  add_executable(bare_${bname} ${src})
  target_link_libraries(bare_${bname} PRIVATE PkgConfig::VELMO_SDL velmo_warnings)
  target_compile_features(bare_${bname} PRIVATE cxx_std_20)
  set_target_properties(bare_${bname} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endforeach()
