# The page of the browser build: index.html (tools/web/shell.html), its
# script, the module and the packed resources, written to MERGEKEEP_WEB_OUT.
# The page is written here rather than by emcc, whose HTML minifier fails in
# Debian's emscripten 3.1.6.
set(MERGEKEEP_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page goes")
set(MERGEKEEP_WEB_STAGE "" CACHE PATH "The folder tools/web/build.sh lays out as the page's file system")
if(NOT MERGEKEEP_WEB_STAGE)
  message(FATAL_ERROR "the browser build needs -DMERGEKEEP_WEB_STAGE=DIR (tools/web/build.sh sets it)")
endif()
set(web ${CMAKE_SOURCE_DIR}/tools/web)
file(WRITE ${CMAKE_BINARY_DIR}/sdl-js-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(mergekeep PROPERTIES OUTPUT_NAME index SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${MERGEKEEP_WEB_OUT}
  LINK_DEPENDS "${web}/shell.html;${web}/page.js;${MERGEKEEP_WEB_STAGE}/.staged")
target_link_options(mergekeep PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=5242880
  -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -lGL
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','ccall','UTF8ToString','addRunDependency','removeRunDependency']"
  # What SDL's own JavaScript calls (emscripten's SDL port would bring them
  # in); read from a file, as their "$" would not survive the link command.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-js-functions.json"
  # The page's calls into the module (app/web, engine/platform/web).
  "-sEXPORTED_FUNCTIONS=['_main','_mk_state_json','_mk_tap_point','_mk_page_hidden','_mk_storage_sync_again','_mk_notifications_answered']"
  --pre-js ${web}/page.js
  --preload-file ${MERGEKEEP_WEB_STAGE}@/)

file(READ ${web}/shell.html shell)
string(REPLACE "{{{ SCRIPT }}}" "<script async src=\"index.js\"></script>" page "${shell}")
file(WRITE ${MERGEKEEP_WEB_OUT}/index.html "${page}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web}/shell.html)

option(MERGEKEEP_WEB_DEBUG "The browser build with emscripten's run-time checks and function names" OFF)
if(MERGEKEEP_WEB_DEBUG)
  target_link_options(mergekeep PRIVATE -sASSERTIONS=1 --profiling-funcs)
endif()

# The rasterising worker (tools/web/RasterWorker.cpp): a module of its own,
# raster.js and raster.wasm beside the page, that draws the pictures ahead of
# their use while the game's thread goes on (engine/render/web/SpritePreparer.cpp).
add_executable(mergekeep_raster ${CMAKE_SOURCE_DIR}/tools/web/RasterWorker.cpp
  ${CMAKE_SOURCE_DIR}/engine/render/SvgRaster.cpp ${CMAKE_SOURCE_DIR}/engine/render/PixelOps.cpp
  ${CMAKE_SOURCE_DIR}/engine/render/ImageLibrary.cpp)
target_include_directories(mergekeep_raster PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(mergekeep_raster PRIVATE MERGEKEEP_LINKED_SDL_LIBRARIES)
target_link_libraries(mergekeep_raster PRIVATE SDL2_image::SDL2_image SDL2::SDL2)
set_target_properties(mergekeep_raster PROPERTIES OUTPUT_NAME raster SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${MERGEKEEP_WEB_OUT})
target_link_options(mergekeep_raster PRIVATE -sBUILD_AS_WORKER=1 -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_FUNCTIONS=['_mk_raster']")
add_dependencies(mergekeep mergekeep_raster)
