# Installation beside the programs: the desktop entry, the icon, the object file's MIME type
# and thumbnailer, the AppStream metainfo, the manual pages and the example objects; and the
# Debian package made from it all by CPack.

set(VOXTREL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/voxtrel)
set(VOXTREL_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(FILES ${VOXTREL_PACKAGING}/voxtrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VOXTREL_PACKAGING}/voxtrel.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${VOXTREL_PACKAGING}/voxtrel.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${VOXTREL_PACKAGING}/org.voxtrel.Voxtrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The program's icon resource "AIcon" is the desktop's icon "voxtrel".
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/AIcon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME voxtrel.svg)
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/AIcon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME voxtrel.png)
endforeach()

# Manual pages are installed compressed, as Debian keeps them.
find_program(GZIP_PROGRAM gzip)
foreach(page voxtrel.1 voxtrel-export.1)
  set(page_source ${VOXTREL_PACKAGING}/${page})
  if(GZIP_PROGRAM)
    set(page_gz ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
    add_custom_command(OUTPUT ${page_gz}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
      COMMAND ${CMAKE_COMMAND} -E copy ${page_source} ${CMAKE_BINARY_DIR}/packaging/${page}
      COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_BINARY_DIR}/packaging/${page}
      DEPENDS ${page_source} VERBATIM)
    list(APPEND MANPAGES_GZ ${page_gz})
    install(FILES ${page_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${page_source} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
if(MANPAGES_GZ)
  add_custom_target(voxtrel_manpages ALL DEPENDS ${MANPAGES_GZ})
endif()

# The licence in the machine-readable form of Debian, and the changelog, compressed as
# Debian keeps it.
install(FILES ${VOXTREL_PACKAGING}/deb/copyright DESTINATION ${VOXTREL_DOC_DIR})
if(GZIP_PROGRAM)
  set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${CMAKE_COMMAND} -E copy ${VOXTREL_PACKAGING}/deb/changelog
            ${CMAKE_BINARY_DIR}/packaging/changelog
    COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_BINARY_DIR}/packaging/changelog
    DEPENDS ${VOXTREL_PACKAGING}/deb/changelog VERBATIM)
  add_custom_target(voxtrel_changelog ALL DEPENDS ${changelog_gz})
  install(FILES ${changelog_gz} DESTINATION ${VOXTREL_DOC_DIR})
endif()

file(GLOB EXAMPLE_OBJECTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.wox)
install(FILES ${EXAMPLE_OBJECTS} DESTINATION ${VOXTREL_DOC_DIR}/examples)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${VOXTREL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voxtrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Voxtrel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of wireframe models drawn in an isometric view")
# Lines of the extended description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Voxtrel builds wireframe models of parts and geometric figures vertex by\n\
vertex and face by face, draws them in a fixed isometric view, numbers their\n\
vertices, turns them about the three axes and keeps them in small text files.\n\
voxtrel-export draws a model file as SVG, PNG or DXF from the command line,\n\
and converts models to and from the common 3D formats (OBJ, STL, PLY, glTF,\n\
COLLADA, 3MF, X3D).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Every program and library installed as a target is stripped in the package.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Voxtrel maintainers <maintainers@voxtrel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries come from the own links of the programs and of the exporter's modules (Qt, and
# the Assimp runtime libassimp5 for the 3D formats); the fonts are what the windows and the
# pictures draw their text with (the dialogs ask for Arial, which Liberation Sans stands for).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation")
# The MIME database is rebuilt on installation (postinst, and the trigger that
# shared-mime-info watches its packages folder with).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${VOXTREL_PACKAGING}/deb/postinst;${VOXTREL_PACKAGING}/deb/triggers")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
