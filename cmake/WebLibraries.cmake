# The browser build's libraries, as tools/web/build-libs.sh installed them
# below MERGEKEEP_WEB_PREFIX, under the target names the native build uses.
set(MERGEKEEP_WEB_PREFIX "" CACHE PATH "Where tools/web/build-libs.sh installed the web libraries")
if(NOT MERGEKEEP_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DMERGEKEEP_WEB_PREFIX=DIR (tools/web/build.sh sets it)")
endif()
list(APPEND CMAKE_PREFIX_PATH ${MERGEKEEP_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${MERGEKEEP_WEB_PREFIX})

# C++ exceptions are caught (the data readers report bad files through them);
# Debian's emscripten has the JavaScript-based kind in its prebuilt libraries.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The prefix's packages, never the stand-ins of emscripten's own sysroot
# (they would ask for its SDL port, which it cannot download here).
find_package(SDL2 CONFIG REQUIRED PATHS ${MERGEKEEP_WEB_PREFIX}/lib/cmake/SDL2 NO_DEFAULT_PATH)
# SDL2_image reads PNG with its own stb_image (build-libs.sh), yet its package
# file asks for libpng whenever PNG is on: an empty stand-in answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} CONFIG REQUIRED PATHS ${MERGEKEEP_WEB_PREFIX}/lib/cmake/${lib} NO_DEFAULT_PATH)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# Debian's header-only libraries, seen through a folder of their own so that
# no other host header comes into the web build.
set(MERGEKEEP_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY ${MERGEKEEP_WEB_HEADERS})
foreach(dir nlohmann fast_float fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (tools/web/build.sh installs its package)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${MERGEKEEP_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${MERGEKEEP_WEB_HEADERS})

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${MERGEKEEP_WEB_PREFIX}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${MERGEKEEP_WEB_PREFIX}/include)

find_path(RECAST_INCLUDE_DIR Recast.h PATHS ${MERGEKEEP_WEB_PREFIX}/include PATH_SUFFIXES recastnavigation REQUIRED
  NO_DEFAULT_PATH)
add_library(recast INTERFACE)
target_include_directories(recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast INTERFACE ${MERGEKEEP_WEB_PREFIX}/lib/libDetourCrowd.a
  ${MERGEKEEP_WEB_PREFIX}/lib/libDetour.a ${MERGEKEEP_WEB_PREFIX}/lib/libRecast.a)
