# The Debian package, made by CPack (scripts/empacotar.sh runs it beside the .run): the program under
# /opt/lumora with its Node.js and the diagnostics server, the menu entry and the icon in the system's
# folders, and the command /usr/bin/lumora. Its files are the install rules of the component "deb";
# the package holds that component alone, whatever other install rules the tree has.
set(pasta_deb "opt/lumora")
set(preparo_deb "${CMAKE_BINARY_DIR}/pacote-deb")
set(diagnosticos_deb "${CMAKE_SOURCE_DIR}/tools/diagnosticos")

install(TARGETS lumora RUNTIME DESTINATION "${pasta_deb}" COMPONENT deb)
install(TARGETS app LIBRARY DESTINATION "${pasta_deb}/data" COMPONENT deb)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${pasta_deb}/data/assets" COMPONENT deb)
install(PROGRAMS "${LUMORA_NODE_BIN}/node" DESTINATION "${pasta_deb}/node/bin" COMPONENT deb)
install(FILES "${LUMORA_NODE_BIN}/../LICENSE" DESTINATION "${pasta_deb}/node" COMPONENT deb)
install(FILES "${diagnosticos_deb}/server.cjs" "${diagnosticos_deb}/package.json"
        DESTINATION "${pasta_deb}/diagnosticos" COMPONENT deb)
install(DIRECTORY "${diagnosticos_deb}/aquecimento" "${diagnosticos_deb}/node_modules"
        DESTINATION "${pasta_deb}/diagnosticos" COMPONENT deb)
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/lumora.desktop" DESTINATION "usr/share/applications" COMPONENT deb)
install(FILES "${CMAKE_SOURCE_DIR}/assets/icone/lumora-256.png" DESTINATION "usr/share/icons/hicolor/256x256/apps"
        RENAME lumora.png COMPONENT deb)

# /usr/bin/lumora: a relative link, so that the package's files also work unpacked anywhere.
file(MAKE_DIRECTORY "${preparo_deb}")
file(CREATE_LINK "../../${pasta_deb}/lumora" "${preparo_deb}/lumora" SYMBOLIC)
install(FILES "${preparo_deb}/lumora" DESTINATION "usr/bin" COMPONENT deb)

# Tells the program that the system's package manager updates it: it sends the user to the release's
# page instead of installing over files it cannot write.
file(WRITE "${preparo_deb}/.pacote-do-sistema" "Lumora instalado pelo pacote .deb\n")
install(FILES "${preparo_deb}/.pacote-do-sistema" DESTINATION "${pasta_deb}" COMPONENT deb)

# The updater settings scripts/empacotar.sh writes for a package (another release service, the
# version of a package named differently from its build).
install(CODE "if(DEFINED ENV{LUMORA_PACOTE_CONFIGURACAO})
  file(INSTALL \"\$ENV{LUMORA_PACOTE_CONFIGURACAO}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${pasta_deb}\"
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()" COMPONENT deb)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Lumora")
set(LUMORA_MANTENEDOR "Lumora <lumora-app@users.noreply.github.com>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${LUMORA_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "treino de JavaScript e TypeScript com revisão espaçada")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Lumora gera um exercício novo de cada conceito a cada revisão; o código roda\n"
  "no Node.js que acompanha o programa e o resultado agenda a próxima revisão.\n"
  "Inclui um curso com visualizador passo a passo e uma arena em que o seu\n"
  "JavaScript comanda o herói.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/${LUMORA_REPOSITORIO}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The libraries the binaries link (Qt, libsodium, the C++ runtime), found by dpkg-shlibdeps, and
# those loaded only at run time: the SQLite and platform plugins of Qt, the fonts, and ALSA (opened
# by name for sound).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-qpa-plugins, libasound2, fonts-noto-color-emoji, fonts-material-design-icons-iconfont")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Lumora;deb;/")
include(CPack)
