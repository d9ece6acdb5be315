# The Debian package of both editions, made by CPack from what `cmake --install` puts in
# place: `cpack -G DEB` in a build tree (scripts/make-package.sh builds one for a
# release). Its run-time dependencies on libraries come from dpkg-shlibdeps; the ones
# listed here are what the program loads at run time without linking it.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KAL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalender-Designer")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The executables of a build with debug information go into the package without it.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KAL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KAL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Qt's German texts for its own dialogs (file selector, print dialog) and the fonts the
# layouts are measured with; the SVG icons need Qt's SVG plugin; printing to a printer
# needs a print service, without one the built-in PDF printer prints.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and print personal calendars and planners")
# The long description, in English and then in German (the program itself speaks
# German); CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two editions of one calendar designer with a German user interface:
Morvanta prints half-year wall calendars on both sides of an A4 sheet,
foldable desk calendars, pocket year cards and monthly calendars with a
picture for every month; Quendra prints the same and A5 ring-binder
appointment planners with a week, four days or one day per page and an
address register.
.
Birthdays, the German public holidays and observances, colour and
biorhythm bars go on every calendar. Birthdays can be taken from vCard
address books and iCalendar files, and a year can be written as an
iCalendar file. Every print also works from the command line, into PDF
files or a PNG picture.
.
Deutsch: Zwei Ausgaben eines Kalender-Designers mit deutscher
Oberfläche: Morvanta druckt Wandhalbjahreskalender auf Vorder- und
Rückseite eines A4-Blatts, klappbare Tischkalender, Taschenkalender und
Monatskalender mit einem Bild je Monat; Quendra druckt dieselben und
dazu A5-Terminplaner für das Ringbuch mit einer Woche, vier Tagen oder
einem Tag je Seite und Adressenregister. Geburtstage lassen sich aus
vCard-Adressbüchern und iCalendar-Dateien übernehmen.")

include(CPack)
