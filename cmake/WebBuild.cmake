# The web build's programs (emcmake), after the layers: the page's program
# (host/web) with the page around it into ${PIPFRUIT_SITE_DIR}, and the
# drawing benchmarks (bench/web) beside it.
set(PIPFRUIT_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(PIPFRUIT_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web
  --preload-file ${PIPFRUIT_NATIVE_PACK}@/pack)
# The pack goes into the .data file at link time: a changed pack links again.
file(GLOB_RECURSE PACK_FILES CONFIGURE_DEPENDS ${PIPFRUIT_NATIVE_PACK}/*)

add_executable(pipfruit ${CMAKE_SOURCE_DIR}/host/web/WebMain.cpp)
target_link_libraries(pipfruit PRIVATE pipfruit_game pipfruit_web pipfruit_control pipfruit_draw pipfruit_host_shared)
set_target_properties(pipfruit PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PIPFRUIT_SITE_DIR})
target_link_options(pipfruit PRIVATE ${PIPFRUIT_WEB_LINK_OPTIONS}
  -sEXPORTED_FUNCTIONS=_main,_pipfruit_start,_pipfruit_resize,_pipfruit_pointer,_pipfruit_back,_pipfruit_visible,_pipfruit_control
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString)
set_property(TARGET pipfruit PROPERTY LINK_DEPENDS ${PACK_FILES})

# The page around the program, then the service worker stamped with the build.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/backends/web/site/*)
add_custom_target(pipfruit_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PIPFRUIT_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_FILES} ${PIPFRUIT_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -DSITE=${PIPFRUIT_SITE_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/backends/web/sw.js.in
          -P ${CMAKE_SOURCE_DIR}/cmake/SiteVersion.cmake
  DEPENDS ${WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/backends/web/sw.js.in)
add_dependencies(pipfruit_page pipfruit)

# The drawing benchmarks in the browser (bench/web/), beside the site, not in it.
set(PIPFRUIT_BENCH_SITE_DIR ${CMAKE_BINARY_DIR}/bench-site)
add_executable(pipfruit_bench
  ${CMAKE_SOURCE_DIR}/bench/web/WebBench.cpp ${CMAKE_SOURCE_DIR}/bench/DrawnScreens.cpp
  ${CMAKE_SOURCE_DIR}/bench/BenchScreens.cpp)
target_link_libraries(pipfruit_bench PRIVATE pipfruit_game pipfruit_web pipfruit_control pipfruit_draw pipfruit_host_shared)
set_target_properties(pipfruit_bench PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PIPFRUIT_BENCH_SITE_DIR})
target_link_options(pipfruit_bench PRIVATE ${PIPFRUIT_WEB_LINK_OPTIONS}
  -sEXPORTED_FUNCTIONS=_main,_pipfruit_bench_start -sEXPORTED_RUNTIME_METHODS=ccall)
set_property(TARGET pipfruit_bench PROPERTY LINK_DEPENDS ${PACK_FILES})
configure_file(${CMAKE_SOURCE_DIR}/bench/web/bench.html ${PIPFRUIT_BENCH_SITE_DIR}/index.html COPYONLY)
