# The web build's programs (emcmake), after the layers: the page's program
# (host/web) with the page around it and the pack in bundles by screen into
# ${PIPFRUIT_SITE_DIR}, and the drawing benchmarks (bench/web) beside it.
set(PIPFRUIT_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(PIPFRUIT_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
if(NOT PIPFRUIT_SCREEN_FILES)
  get_filename_component(PIPFRUIT_SCREEN_FILES ${PIPFRUIT_NATIVE_PACK}/../screen-files.tsv ABSOLUTE)
endif()
set(PIPFRUIT_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web)
file(GLOB_RECURSE PACK_FILES CONFIGURE_DEPENDS ${PIPFRUIT_NATIVE_PACK}/*)

# The page fetches the pack itself, screen by screen, into the file system.
add_executable(pipfruit ${CMAKE_SOURCE_DIR}/host/web/WebMain.cpp)
target_link_libraries(pipfruit PRIVATE pipfruit_game pipfruit_web pipfruit_control pipfruit_draw pipfruit_host_shared)
set_target_properties(pipfruit PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PIPFRUIT_PROGRAM_DIR})
target_link_options(pipfruit PRIVATE ${PIPFRUIT_WEB_LINK_OPTIONS} -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_pipfruit_start,_pipfruit_resize,_pipfruit_pointer,_pipfruit_back,_pipfruit_visible,_pipfruit_control,_pipfruit_files_arrived
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString)

# The site: the program and the page's files under names drawn from their
# bytes, the pack in bundles, the page listing them, the service worker.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/backends/web/site/*)
set(SITE_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/site-files.mjs)
find_program(PIPFRUIT_NODE node REQUIRED)
add_custom_target(pipfruit_page ALL
  COMMAND ${PIPFRUIT_NODE} ${SITE_SCRIPT} --pack ${PIPFRUIT_NATIVE_PACK} --manifest ${CMAKE_SOURCE_DIR}/assets/manifest.tsv
          --listing ${PIPFRUIT_SCREEN_FILES} --program ${PIPFRUIT_PROGRAM_DIR}
          --page ${CMAKE_SOURCE_DIR}/backends/web/site --sw ${CMAKE_SOURCE_DIR}/backends/web/sw.js.in
          --web-pack ${CMAKE_BINARY_DIR}/web-pack --out ${PIPFRUIT_SITE_DIR}
  DEPENDS ${WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/backends/web/sw.js.in ${SITE_SCRIPT} ${PACK_FILES}
          ${PIPFRUIT_SCREEN_FILES})
add_dependencies(pipfruit_page pipfruit)

# The drawing benchmarks in the browser (bench/web/), beside the site, not in it.
set(PIPFRUIT_BENCH_SITE_DIR ${CMAKE_BINARY_DIR}/bench-site)
add_executable(pipfruit_bench
  ${CMAKE_SOURCE_DIR}/bench/web/WebBench.cpp ${CMAKE_SOURCE_DIR}/bench/DrawnScreens.cpp
  ${CMAKE_SOURCE_DIR}/bench/BenchScreens.cpp)
target_link_libraries(pipfruit_bench PRIVATE pipfruit_game pipfruit_web pipfruit_control pipfruit_draw pipfruit_host_shared)
set_target_properties(pipfruit_bench PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PIPFRUIT_BENCH_SITE_DIR})
# The benchmarks take the whole pack in at once, as one preloaded file.
target_link_options(pipfruit_bench PRIVATE ${PIPFRUIT_WEB_LINK_OPTIONS} --preload-file ${PIPFRUIT_NATIVE_PACK}@/pack
  -sEXPORTED_FUNCTIONS=_main,_pipfruit_bench_start -sEXPORTED_RUNTIME_METHODS=ccall)
set_property(TARGET pipfruit_bench PROPERTY LINK_DEPENDS ${PACK_FILES})
configure_file(${CMAKE_SOURCE_DIR}/bench/web/bench.html ${PIPFRUIT_BENCH_SITE_DIR}/index.html COPYONLY)
