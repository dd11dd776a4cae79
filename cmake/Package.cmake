# `cpack -G DEB` in the build folder makes the Debian package of what
# cmake/Install.cmake lays out. Its library dependencies are computed by
# dpkg-shlibdeps from the binary; named here are the fonts it shows and the
# libraries it loads only when it needs them (the sound mixer when the sound
# device opens, the picture and text libraries when it first draws,
# libnotify for the first notification), which the binary's own list of
# libraries does not show.
set(CPACK_PACKAGE_NAME "mergekeep")
set(CPACK_PACKAGE_VENDOR "The Mergekeep developers")
set(CPACK_PACKAGE_CONTACT "The Mergekeep developers <${MERGEKEEP_MAINTAINER_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait battle game of summoned and merged warriors")
set(CPACK_PACKAGE_DESCRIPTION "Your tower stands at one end of the battlefield and enemies come
in timed waves behind a boss. Pay food to summon warriors onto the deck
slots, merge three equal warriors into a stronger tier, win chests that
open on real-time timers and level your warriors up.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "mergekeep")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian keeps its own games in /usr/games; this one lives in /usr/bin like
# any program installed with cmake, so it is filed under misc.
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, fonts-farsiweb, libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-image-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.20.0), libnotify4 (>= 0.7.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dbus-user-session")
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")
set(CPACK_GENERATOR "DEB")
# cpack packs what was built (`cmake --build` first) instead of building every
# test and benchmark again, one file at a time, before it starts.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)
