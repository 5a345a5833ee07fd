# Installation beside the programs: the desktop entry, the icon, the exporter's manual page
# and the example objects; and the Debian package made from it all by CPack.

set(VOXTREL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/voxtrel)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/voxtrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/AIcon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/AIcon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME AIcon.png)
endforeach()

# Manual pages are installed compressed, as Debian keeps them.
find_program(GZIP_PROGRAM gzip)
set(MANPAGE_SOURCE ${CMAKE_SOURCE_DIR}/packaging/voxtrel-export.1)
if(GZIP_PROGRAM)
  set(MANPAGE_GZ ${CMAKE_BINARY_DIR}/packaging/voxtrel-export.1.gz)
  add_custom_command(OUTPUT ${MANPAGE_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${CMAKE_COMMAND} -E copy ${MANPAGE_SOURCE} ${CMAKE_BINARY_DIR}/packaging/voxtrel-export.1
    COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_BINARY_DIR}/packaging/voxtrel-export.1
    DEPENDS ${MANPAGE_SOURCE} VERBATIM)
  add_custom_target(voxtrel_manpage ALL DEPENDS ${MANPAGE_GZ})
  install(FILES ${MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${MANPAGE_SOURCE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

file(GLOB EXAMPLE_OBJECTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.wox)
install(FILES ${EXAMPLE_OBJECTS} DESTINATION ${VOXTREL_DOC_DIR}/examples)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${VOXTREL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voxtrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Voxtrel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of wireframe models drawn in an isometric view")
set(CPACK_PACKAGE_DESCRIPTION
  "Voxtrel builds wireframe models of parts and geometric figures vertex by vertex and face\n\
by face, draws them in a fixed isometric view, numbers their vertices, turns them about\n\
the three axes and keeps them in small text files. voxtrel-export draws a model file as\n\
SVG, PNG or DXF from the command line, and converts models to and from the common 3D\n\
formats (OBJ, STL, PLY, glTF, COLLADA, 3MF, X3D).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Voxtrel maintainers <maintainers@voxtrel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries come from the programs' own links (Qt, and the Assimp runtime libassimp5 for the
# 3D formats); the fonts are what the windows and the
# pictures draw their text with (the dialogs ask for Arial, which Liberation Sans stands for).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation")
include(CPack)
