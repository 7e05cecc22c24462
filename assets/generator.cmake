# The asset pack: pipfruit_pack draws, speaks and synthesizes every file the
# manifest lists into ${PIPFRUIT_PACK_DIR}. It runs again only when the
# manifest or the generator changes.
find_package(Threads REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(ESPEAK REQUIRED IMPORTED_TARGET espeak-ng)
# GLOBAL: the asset tests link it from the top directory (below).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)

# The voices' speaker: the espeak-ng library asked for samples only.
add_executable(pipfruit_speak ${CMAKE_CURRENT_SOURCE_DIR}/speak/main.cpp)
target_link_libraries(pipfruit_speak PRIVATE PkgConfig::ESPEAK)
file(GLOB PIPFRUIT_PACK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/generator/*.cpp)
add_executable(pipfruit_pack ${PIPFRUIT_PACK_SOURCES})
target_link_libraries(pipfruit_pack PRIVATE PkgConfig::CAIRO PkgConfig::FONTCONFIG PkgConfig::STB
  nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(pipfruit_pack PRIVATE PIPFRUIT_SPEAK_TOOL="$<TARGET_FILE:pipfruit_speak>")
add_dependencies(pipfruit_pack pipfruit_speak)

# Cached so the deferred call below, which runs in the top directory, sees it.
set(PIPFRUIT_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/manifest.tsv CACHE INTERNAL "the asset manifest")
set(PIPFRUIT_VOICES ${CMAKE_CURRENT_SOURCE_DIR}/voices CACHE INTERNAL "one table of words per language")
file(GLOB PIPFRUIT_VOICE_TABLES CONFIGURE_DEPENDS ${PIPFRUIT_VOICES}/*.tsv)
set(PIPFRUIT_PACK_STAMP ${CMAKE_CURRENT_BINARY_DIR}/pack.stamp)
add_custom_command(
  OUTPUT ${PIPFRUIT_PACK_STAMP}
  COMMAND pipfruit_pack --manifest ${PIPFRUIT_MANIFEST} --voices ${PIPFRUIT_VOICES} --out ${PIPFRUIT_PACK_DIR} --stamp ${PIPFRUIT_PACK_STAMP}
  DEPENDS ${PIPFRUIT_MANIFEST} ${PIPFRUIT_VOICE_TABLES} pipfruit_pack pipfruit_speak
  COMMENT "Generating the asset pack"
  VERBATIM)
add_custom_target(pipfruit_assets ALL DEPENDS ${PIPFRUIT_PACK_STAMP})

# The asset tests read the pack, so it is built before them. Their target is
# made later (tests/), hence the deferred call.
function(pipfruit_pack_before_tests)
  if(TARGET pipfruit_assets_tests)
    add_dependencies(pipfruit_assets_tests pipfruit_assets)
    # The tests also check the generator's own parts: the manifest and
    # language readers, the loudness meter, the tool runner and the particle presets.
    target_sources(pipfruit_assets_tests PRIVATE
      ${CMAKE_SOURCE_DIR}/assets/generator/Languages.cpp
      ${CMAKE_SOURCE_DIR}/assets/generator/Loudness.cpp
      ${CMAKE_SOURCE_DIR}/assets/generator/Manifest.cpp
      ${CMAKE_SOURCE_DIR}/assets/generator/Process.cpp
      ${CMAKE_SOURCE_DIR}/assets/generator/Media.cpp
      ${CMAKE_SOURCE_DIR}/assets/generator/Particles.cpp)
    target_link_libraries(pipfruit_assets_tests PRIVATE PkgConfig::STB)
    target_compile_definitions(pipfruit_assets_tests PRIVATE
      PIPFRUIT_MANIFEST="${PIPFRUIT_MANIFEST}" PIPFRUIT_VOICES="${PIPFRUIT_VOICES}" PIPFRUIT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      PIPFRUIT_PACK_TOOL="$<TARGET_FILE:pipfruit_pack>"
      PIPFRUIT_SPEAK_TOOL="$<TARGET_FILE:pipfruit_speak>")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pipfruit_pack_before_tests)
