# SPDX-License-Identifier: BSL-1.0
# Installs the header, the CMake package (find_package(Stdlib)) and a pkg-config
# file (stdlib-intrinsics).
include(CMakePackageConfigHelpers)

set(STDLIB_CMAKE_DIR ${CMAKE_INSTALL_DATADIR}/cmake/Stdlib)

install(DIRECTORY Stdlib DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS StdlibIntrinsics EXPORT StdlibTargets)
install(EXPORT StdlibTargets NAMESPACE Stdlib:: DESTINATION ${STDLIB_CMAKE_DIR})

configure_package_config_file(cmake/StdlibConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfig.cmake INSTALL_DESTINATION ${STDLIB_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/StdlibConfigVersion.cmake
    COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfigVersion.cmake
              cmake/StdlibTargetOptions.cmake
        DESTINATION ${STDLIB_CMAKE_DIR})

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(STDLIB_PKGCONFIG_CFLAGS " -msse4.1")
endif()
# The pkg-config file carries the processor's flag, so it stands under the
# architecture's library folder (lib/x86_64-linux-gnu under /usr on Debian),
# and finds the headers relative to itself.
set(STDLIB_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH STDLIB_PKGCONFIG_PREFIX /prefix/${STDLIB_PKGCONFIG_DIR} /prefix)
configure_file(cmake/stdlib-intrinsics.pc.in ${CMAKE_CURRENT_BINARY_DIR}/stdlib-intrinsics.pc
    @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/stdlib-intrinsics.pc DESTINATION ${STDLIB_PKGCONFIG_DIR})

# A Debian package of it (cpack -G DEB in a build configured with
# CMAKE_INSTALL_PREFIX=/usr): libstdlib-intrinsics-dev, for the processor it was
# configured for, as the pkg-config file's flag is.
# Debian's documentation folder: the licence as its copyright file, and the
# changelog compressed.
set(STDLIB_DEB_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/libstdlib-intrinsics-dev)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/doc)
file(COPY_FILE ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
file(ARCHIVE_CREATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
     PATHS ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog FORMAT raw COMPRESSION GZip
     COMPRESSION_LEVEL 9)
install(FILES LICENSE DESTINATION ${STDLIB_DEB_DOCDIR} RENAME copyright)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz DESTINATION ${STDLIB_DEB_DOCDIR})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libstdlib-intrinsics-dev)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Stdlib")
set(CPACK_PACKAGE_CONTACT "Stdlib maintainers <stdlib@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "header-only C++ scalar math in one SIMD instruction each")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Stdlib::Intrinsics gives sqrt, the roundings and the conversions to an integer\n"
    "in float and double, each carried out by one instruction of the processor's\n"
    "SIMD unit instead of a call into the C math library. This package holds the\n"
    "headers, the CMake package and the pkg-config file.")
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
