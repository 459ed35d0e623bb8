# The Debian package, made by `cpack -G DEB` from what `cmake --install` lays
# out (the program, its menu entry and icon; no test or benchmark).
set(CPACK_PACKAGE_NAME tresko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A maintainer address must name a host that could exist; the .invalid one
# says that the package has no address to write to.
set(CPACK_PACKAGE_CONTACT "tresko <tresko@tresko.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Certificazione Unica 2024 e Modello 770 dei sostituti d'imposta")
# In lines of at most 80 characters, as the package's description shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "Prepara la Certificazione Unica 2024 (redditi 2023) dei lavoratori dipendenti\n\
e autonomi, scrive il file telematico per l'Agenzia delle Entrate e i\n\
certificati in PDF, e tiene e stampa il frontespizio del Modello 770.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the program links (Qt widgets, qpdf, libdeflate...) are read
# from the binary by dpkg-shlibdeps, so the list cannot fall behind the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binary does not name: Qt's own texts in Italian, loaded at start.
# The platform plugins and the fonts come with Qt's GUI library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The prints open in the desktop's PDF viewer, through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, evince | pdf-viewer")
include(CPack)
