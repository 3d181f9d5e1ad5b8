# The Debian package, built by scripts/package.sh with `cpack -G DEB`:
# kordelset_<version>_<arch>.deb holding what `cmake --install` installs
# (data/CMakeLists.txt), under /usr.
set(CPACK_PACKAGE_NAME kordelset)
set(CPACK_PACKAGE_VENDOR "Kordel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The package's long description: lines as they appear, under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kordel Set is the technician's tool for a Kordel gate, a box that joins"
  "an analogue line or a PBX to the GSM network through a GSM module with a"
  "SIM. Over a serial port it talks AT commands to the gate's module: it"
  "reads and writes the gate's settings, edits the SIM phone book, programs"
  "the module's event monitors, shows signal, operator and status, and logs"
  "the serial dialogue."
  ""
  "The package also holds kordel-gatesim, a simulator of the gate's module"
  "on a pseudo-terminal, for training and demonstrations without a gate.")
set(CPACK_PACKAGE_CONTACT "Kordel Set maintainers <maintainers@users.noreply.c-seed-88910937.example>"
  CACHE STRING "The package's Maintainer field")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the libraries the programs link (dpkg-shlibdeps); the
# Qt platform and multimedia plugins ship in those same library packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A font is no library, so shlibdeps cannot see it: the window's captions
# are measured for Liberation Sans, which it falls back from gracefully.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# cpack installs what is built: scripts/package.sh builds the two programs,
# and the tests need not be built for a package.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

include(CPack)
