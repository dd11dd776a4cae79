# The page of the browser build: index.html (from tools/web/shell.html), its
# script, the module and the packed resources, written to MERGEKEEP_WEB_OUT.
set(MERGEKEEP_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page goes")
set(MERGEKEEP_WEB_STAGE "" CACHE PATH "The folder tools/web/build.sh lays out as the page's file system")
if(NOT MERGEKEEP_WEB_STAGE)
  message(FATAL_ERROR "the browser build needs -DMERGEKEEP_WEB_STAGE=DIR (tools/web/build.sh sets it)")
endif()
set(web ${CMAKE_SOURCE_DIR}/tools/web)
set_target_properties(mergekeep PROPERTIES OUTPUT_NAME index SUFFIX ".html"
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
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString','addRunDependency','removeRunDependency']"
  --shell-file ${web}/shell.html
  --pre-js ${web}/page.js
  --preload-file ${MERGEKEEP_WEB_STAGE}@/)
