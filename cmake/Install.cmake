# What `cmake --install` lays out below the prefix: the game, its resources
# (with the generated sounds, icons and font links merged in), the menu entry,
# icons in the hicolor theme, AppStream metadata, a manual page and the
# package's documents. The installed binary finds share/mergekeep/Resources
# from its own location (app/AppPaths).
include(GNUInstallDirs)

set(MERGEKEEP_APP_ID "org.mergekeep.Mergekeep")
set(MERGEKEEP_RELEASE_DATE "2027-01-04")
set(MERGEKEEP_RELEASE_RFC2822 "Mon, 04 Jan 2027 12:00:00 +0000")
set(MERGEKEEP_MAINTAINER_MAIL "mergekeep@example.org" CACHE STRING "The package maintainer's mail address")
set(MERGEKEEP_LINUX "${CMAKE_SOURCE_DIR}/tools/linux")
set(MERGEKEEP_PACKAGE_FILES "${CMAKE_BINARY_DIR}/package")
set(MERGEKEEP_SHARE "${CMAKE_INSTALL_DATADIR}/mergekeep")
set(MERGEKEEP_DOC "${CMAKE_INSTALL_DATADIR}/doc/mergekeep")

install(TARGETS mergekeep RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources/ DESTINATION ${MERGEKEEP_SHARE}/Resources)
# The generated files without their stamps; the font links are made below.
install(DIRECTORY ${MERGEKEEP_GENERATED_RESOURCES}/ DESTINATION ${MERGEKEEP_SHARE}/Resources
  PATTERN ".generated" EXCLUDE
  PATTERN "Fonts" EXCLUDE)

# The language fonts stay Debian's: relative links from the installed
# resources to the system's font files (the package depends on their packages).
foreach(entry ${MERGEKEEP_FONTS})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 system)
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MERGEKEEP_SHARE}/Resources/Fonts\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${MERGEKEEP_SHARE}/Resources/Fonts\" \"${system}\")
    message(STATUS \"Linking: \${fonts}/${name} -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\${fonts}/${name}\" SYMBOLIC)")
endforeach()

# The menu entry, its icons and the AppStream metadata.
configure_file(${MERGEKEEP_LINUX}/${MERGEKEEP_APP_ID}.metainfo.xml.in
  ${MERGEKEEP_PACKAGE_FILES}/${MERGEKEEP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${MERGEKEEP_LINUX}/${MERGEKEEP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MERGEKEEP_PACKAGE_FILES}/${MERGEKEEP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MERGEKEEP_LINUX}/icon/${MERGEKEEP_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(MERGEKEEP_ICON_SIZES 32 48 64 128 256)
set(icon_stamps "")
foreach(size ${MERGEKEEP_ICON_SIZES})
  set(dir ${MERGEKEEP_PACKAGE_FILES}/icons/${size}x${size})
  add_custom_command(
    OUTPUT ${dir}/${MERGEKEEP_APP_ID}.png
    COMMAND mergekeep_icons ${MERGEKEEP_LINUX}/icon ${dir} ${size}
    DEPENDS mergekeep_icons ${MERGEKEEP_LINUX}/icon/${MERGEKEEP_APP_ID}.svg
    COMMENT "Rasterising the ${size} px application icon"
    VERBATIM)
  list(APPEND icon_stamps ${dir}/${MERGEKEEP_APP_ID}.png)
  install(FILES ${dir}/${MERGEKEEP_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the package's documents, compressed as Debian keeps them.
configure_file(${MERGEKEEP_LINUX}/mergekeep.6.in ${MERGEKEEP_PACKAGE_FILES}/mergekeep.6 @ONLY)
configure_file(${MERGEKEEP_LINUX}/changelog.in ${MERGEKEEP_PACKAGE_FILES}/changelog @ONLY)
find_program(GZIP gzip REQUIRED)
foreach(doc mergekeep.6 changelog)
  add_custom_command(
    OUTPUT ${MERGEKEEP_PACKAGE_FILES}/${doc}.gz
    COMMAND ${GZIP} -9 -n -c ${MERGEKEEP_PACKAGE_FILES}/${doc} > ${MERGEKEEP_PACKAGE_FILES}/${doc}.gz
    DEPENDS ${MERGEKEEP_PACKAGE_FILES}/${doc}
    VERBATIM)
endforeach()
add_custom_target(package_files ALL DEPENDS ${icon_stamps}
  ${MERGEKEEP_PACKAGE_FILES}/mergekeep.6.gz ${MERGEKEEP_PACKAGE_FILES}/changelog.gz)
install(FILES ${MERGEKEEP_PACKAGE_FILES}/mergekeep.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MERGEKEEP_PACKAGE_FILES}/changelog.gz ${MERGEKEEP_LINUX}/copyright DESTINATION ${MERGEKEEP_DOC})
