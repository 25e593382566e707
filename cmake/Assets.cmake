# Asset baking. Art sources assets/art/*.svg become <build>/assets/art/*.png (rsvg-convert); sound
# recipes assets/sounds/*.sound become <build>/assets/sounds/*.wav (tools/soundsynth). Baked files live
# in the build tree only; the runtime finds them through VELMO_BAKED_ASSETS (cmake/Sdl.cmake).
# A tool that is missing stops the configure step with the package to install.

set(VELMO_BAKED_DIR ${CMAKE_BINARY_DIR}/assets)

add_executable(velmo_soundsynth ${CMAKE_SOURCE_DIR}/tools/soundsynth/main.cpp)
target_include_directories(velmo_soundsynth PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(velmo_soundsynth PRIVATE nlohmann_json::nlohmann_json velmo_warnings)
set_target_properties(velmo_soundsynth PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(velmo_baked)

file(GLOB_RECURSE velmo_art_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
if(velmo_art_srcs)
  find_program(VELMO_RSVG_CONVERT rsvg-convert)
  if(NOT VELMO_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert not found: it turns assets/art/*.svg into PNG. Install the Debian "
      "package librsvg2-bin (scripts/setup.sh installs it)")
  endif()
  foreach(svg ${velmo_art_srcs})
    # Pictures in sub-folders keep them ("Burger/bg" -> art/Burger/bg.png).
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/art ${svg})
    string(REGEX REPLACE "\\.svg$" "" name ${rel})
    set(png ${VELMO_BAKED_DIR}/art/${name}.png)
    get_filename_component(png_dir ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND ${VELMO_RSVG_CONVERT} --format=png --output=${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Baking art/${name}.png"
      VERBATIM)
    list(APPEND velmo_baked ${png})
  endforeach()
endif()

file(GLOB_RECURSE velmo_sound_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.sound)
foreach(recipe ${velmo_sound_srcs})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/sounds ${recipe})
  string(REGEX REPLACE "\\.sound$" "" name ${rel})
  set(wav ${VELMO_BAKED_DIR}/sounds/${name}.wav)
  get_filename_component(wav_dir ${wav} DIRECTORY)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${wav_dir}
    COMMAND velmo_soundsynth ${recipe} ${wav}
    DEPENDS ${recipe} velmo_soundsynth
    COMMENT "Baking sounds/${name}.wav"
    VERBATIM)
  list(APPEND velmo_baked ${wav})
endforeach()

# The sample clip the native-ad video plays (video/AdSample.mp4) and its first frame as a cover picture
# (video/AdSample-cover.png), encoded by tools/clipmaker from its recipe.
add_executable(velmo_clipmaker ${CMAKE_SOURCE_DIR}/tools/clipmaker/main.cpp)
target_include_directories(velmo_clipmaker PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(velmo_clipmaker PRIVATE PkgConfig::VELMO_FFMPEG velmo_warnings)
set_target_properties(velmo_clipmaker PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(velmo_clip ${VELMO_BAKED_DIR}/video/AdSample.mp4)
set(velmo_clip_cover ${VELMO_BAKED_DIR}/video/AdSample-cover.png)
add_custom_command(OUTPUT ${velmo_clip} ${velmo_clip_cover}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMO_BAKED_DIR}/video
  COMMAND velmo_clipmaker ${velmo_clip} ${velmo_clip_cover}
  DEPENDS velmo_clipmaker ${CMAKE_SOURCE_DIR}/tools/clipmaker/SampleClip.h
  COMMENT "Baking video/AdSample.mp4"
  VERBATIM)
list(APPEND velmo_baked ${velmo_clip} ${velmo_clip_cover})

# A desktop-host configuration that shows a video ad on F9: its cover served from the baked video
# folder, the sample clip played from the cover's play button.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/demo/video-ad.json CONTENT [[{
  "pictures": "@VELMO_BAKED_DIR@/video",
  "nativeAd": {"code": 200,
    "adList": [{"adId": "desktop-video-1", "title": "Velmo Bakery: fresh buns every morning",
                "source": "Desktop host", "clickBtnTxt": "Open", "creativeType": 6,
                "imgUrlList": ["{pictures}AdSample-cover.png"]}],
    "config": {"closeBtnWidth": 60, "closeBtnHeight": 60}}
}
]] @ONLY)

add_custom_target(velmo_assets ALL DEPENDS ${velmo_baked})
if(TARGET velmo)
  add_dependencies(velmo velmo_assets)
endif()
