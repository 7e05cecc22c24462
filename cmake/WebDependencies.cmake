# The web build (emcmake), before the layers: its flags, and the header-only
# libraries and pugixml's source from PIPFRUIT_THIRD_PARTY (scripts/web-deps.sh).
# The pack and the listing of which screen needs which of its files come
# from the native build (PIPFRUIT_NATIVE_PACK, PIPFRUIT_SCREEN_FILES).
set(PIPFRUIT_THIRD_PARTY "" CACHE PATH "headers and pugixml source for em++")
set(PIPFRUIT_NATIVE_PACK "" CACHE PATH "the asset pack made by the native build")
set(PIPFRUIT_SCREEN_FILES "" CACHE FILEPATH "which files each screen needs, listed by the native build")
if(NOT EXISTS ${PIPFRUIT_THIRD_PARTY}/pugixml/src/pugixml.cpp)
  message(FATAL_ERROR "PIPFRUIT_THIRD_PARTY must hold pugixml/src (run scripts/web-deps.sh)")
endif()

add_compile_options(-O2 -msimd128 -fexceptions)
add_link_options(-fexceptions)

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${PIPFRUIT_THIRD_PARTY}/include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(pugixml STATIC ${PIPFRUIT_THIRD_PARTY}/pugixml/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${PIPFRUIT_THIRD_PARTY}/pugixml/src)
target_compile_options(pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS pugixml)
