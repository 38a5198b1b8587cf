# The WebAssembly build (emscripten): SDL2, SDL2_image and SDL2_mixer come from the prefix
# scripts/web builds from Debian's sources; nlohmann-json from Debian's headers.
#   TINYCHEF_WEB_TARGET=page  the browser page: content packed as tinychef.data
#   TINYCHEF_WEB_TARGET=node  the same game under node, reading content from the disk
set(TINYCHEF_WEB_TARGET "page" CACHE STRING "page (browser) or node")

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes and saves PNG with its own stb and miniz, yet its package file
# still asks for libpng; an empty stand-in answers it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
add_library(tc_sdl_libs INTERFACE)
target_link_libraries(tc_sdl_libs INTERFACE
  SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# Debian's header folder holds glibc's headers too; point at a folder with only nlohmann.
set(TC_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${TC_JSON_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${TC_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json_web INTERFACE)
target_include_directories(nlohmann_json_web SYSTEM INTERFACE ${TC_JSON_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_web)

# The scripts throw when an object is missing; emscripten catches nothing unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This libc++ has only the experimental coroutine header (routine.h picks it).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# struct against class in a declaration matters only to Microsoft's ABI, and the desktop's
# gcc does not check it, so it would fail only this build.
list(APPEND TC_WARNINGS -Wno-mismatched-tags)

function(tc_web_executable target)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]
    --js-library ${CMAKE_SOURCE_DIR}/src/platform/sdl/web_library.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/platform/sdl/web_library.js)
  if(TINYCHEF_WEB_TARGET STREQUAL "node")
    # Playtests under node read and write the real disk, as the desktop binary does.
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  else()
    set(web_js ${CMAKE_SOURCE_DIR}/src/platform/sdl/web_module.js)
    target_link_options(${target} PRIVATE
      -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
      --pre-js ${web_js}
      --preload-file ${CMAKE_SOURCE_DIR}/content@/content
      --exclude-file ${CMAKE_SOURCE_DIR}/content/playthroughs)
    # The content pack is made at link time: relink when any content file changes.
    file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_js} ${content})
  endif()
endfunction()
