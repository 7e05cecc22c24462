# The web build (emcmake): the engine, the game and the web backend compiled
# to WebAssembly, with the page, into ${PIPFRUIT_SITE_DIR}. The pack comes
# from the native build (PIPFRUIT_NATIVE_PACK); the header-only libraries and
# pugixml's source from PIPFRUIT_THIRD_PARTY (scripts/web-deps.sh).
set(PIPFRUIT_THIRD_PARTY "" CACHE PATH "headers and pugixml source for em++")
set(PIPFRUIT_NATIVE_PACK "" CACHE PATH "the asset pack made by the native build")
set(PIPFRUIT_SITE_DIR ${CMAKE_BINARY_DIR}/site)
if(NOT EXISTS ${PIPFRUIT_THIRD_PARTY}/pugixml/src/pugixml.cpp)
  message(FATAL_ERROR "PIPFRUIT_THIRD_PARTY must hold pugixml/src (run scripts/web-deps.sh)")
endif()

add_compile_options(-O2 -msimd128 -fexceptions)
add_link_options(-fexceptions)
include_directories(${CMAKE_SOURCE_DIR})

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${PIPFRUIT_THIRD_PARTY}/include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(pugixml STATIC ${PIPFRUIT_THIRD_PARTY}/pugixml/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${PIPFRUIT_THIRD_PARTY}/pugixml/src)
target_compile_options(pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS pugixml)

add_subdirectory(engine)
add_subdirectory(game)

# Of the headless backend, what the control protocol needs; of the window's,
# the drawing core; of the host, the command line's checks and the analytics file.
set(WEB_SHARED_SOURCES
  backends/headless/ControlLine.cpp backends/headless/HeadlessRuntime.cpp
  backends/headless/HostBridge.cpp backends/headless/TreeDump.cpp
  backends/window/Bitmap.cpp backends/window/Canvas.cpp backends/window/Decoded.cpp
  backends/window/Decoder.cpp backends/window/BandPool.cpp backends/window/PictureCache.cpp
  backends/window/Quad.cpp backends/window/Raster.cpp backends/window/SceneGate.cpp
  backends/window/ScenePictures.cpp backends/window/SceneRenderer.cpp
  backends/window/SurfaceTarget.cpp
  host/Options.cpp host/Analytics.cpp)
list(TRANSFORM WEB_SHARED_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
# The web program: its entry in host/web, the browser's backend in backends/web.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/backends/web/*.cpp ${CMAKE_SOURCE_DIR}/host/web/*.cpp)
add_executable(pipfruit ${WEB_SOURCES} ${WEB_SHARED_SOURCES})
target_include_directories(pipfruit SYSTEM PRIVATE ${PIPFRUIT_THIRD_PARTY}/include)
target_link_libraries(pipfruit PRIVATE pipfruit_game nlohmann_json::nlohmann_json)
set_target_properties(pipfruit PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PIPFRUIT_SITE_DIR})
target_link_options(pipfruit PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_pipfruit_start,_pipfruit_resize,_pipfruit_pointer,_pipfruit_back,_pipfruit_visible,_pipfruit_control
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString
  --preload-file ${PIPFRUIT_NATIVE_PACK}@/pack)

# The pack goes into pipfruit.data at link time: a changed pack links again.
file(GLOB_RECURSE PACK_FILES CONFIGURE_DEPENDS ${PIPFRUIT_NATIVE_PACK}/*)
set_property(TARGET pipfruit PROPERTY LINK_DEPENDS ${PACK_FILES})

# The page around the program, then the service worker stamped with the build.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/backends/web/site/*)
add_custom_target(pipfruit_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PIPFRUIT_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_FILES} ${PIPFRUIT_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -DSITE=${PIPFRUIT_SITE_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/backends/web/sw.js.in
          -P ${CMAKE_SOURCE_DIR}/backends/web/SiteVersion.cmake
  DEPENDS ${WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/backends/web/sw.js.in)
add_dependencies(pipfruit_page pipfruit)

# The drawing benchmarks in the browser (bench/web/), beside the site, not in it.
set(PIPFRUIT_BENCH_SITE_DIR ${CMAKE_BINARY_DIR}/bench-site)
add_executable(pipfruit_bench
  ${CMAKE_SOURCE_DIR}/bench/web/WebBench.cpp ${CMAKE_SOURCE_DIR}/bench/DrawnScreens.cpp
  ${CMAKE_SOURCE_DIR}/bench/BenchScreens.cpp ${CMAKE_SOURCE_DIR}/host/Paths.cpp
  ${CMAKE_SOURCE_DIR}/backends/web/CanvasFrame.cpp ${CMAKE_SOURCE_DIR}/backends/web/BitmapWeb.cpp
  ${CMAKE_SOURCE_DIR}/backends/web/PictureFileStb.cpp ${WEB_SHARED_SOURCES})
target_include_directories(pipfruit_bench SYSTEM PRIVATE ${PIPFRUIT_THIRD_PARTY}/include)
target_compile_definitions(pipfruit_bench PRIVATE PIPFRUIT_PACK_DIR="/pack")
target_link_libraries(pipfruit_bench PRIVATE pipfruit_game nlohmann_json::nlohmann_json)
set_target_properties(pipfruit_bench PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PIPFRUIT_BENCH_SITE_DIR})
target_link_options(pipfruit_bench PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_pipfruit_bench_start -sEXPORTED_RUNTIME_METHODS=ccall
  --preload-file ${PIPFRUIT_NATIVE_PACK}@/pack)
set_property(TARGET pipfruit_bench PROPERTY LINK_DEPENDS ${PACK_FILES})
configure_file(${CMAKE_SOURCE_DIR}/bench/web/bench.html ${PIPFRUIT_BENCH_SITE_DIR}/index.html COPYONLY)
