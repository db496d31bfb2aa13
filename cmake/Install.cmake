# SPDX-License-Identifier: BSL-1.0
# Installs the header, the CMake package (find_package(Stdlib)) and a pkg-config
# file (stdlib-intrinsics).
include(CMakePackageConfigHelpers)

set(STDLIB_CMAKE_DIR ${CMAKE_INSTALL_DATADIR}/cmake/Stdlib)

install(DIRECTORY Stdlib DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS StdlibIntrinsics StdlibIntrinsicsFMA EXPORT StdlibTargets)
install(EXPORT StdlibTargets NAMESPACE Stdlib:: DESTINATION ${STDLIB_CMAKE_DIR})

configure_package_config_file(cmake/StdlibConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfig.cmake INSTALL_DESTINATION ${STDLIB_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/StdlibConfigVersion.cmake
    COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfigVersion.cmake
              cmake/StdlibTargetOptions.cmake
        DESTINATION ${STDLIB_CMAKE_DIR})

# The pkg-config files carry the processor's flags, so they stand under the
# architecture's library folder where the prefix is /usr (lib/x86_64-linux-gnu
# on Debian), and name the prefix they are installed to, as it is at install
# time: cmake --install --prefix, DESTDIR and the Debian package's /usr alike.
# stdlib-intrinsics-fma adds FMA3, as Stdlib::IntrinsicsFMA does.
set(STDLIB_PKGCONFIG_CFLAGS)
set(STDLIB_PKGCONFIG_FMA_CFLAGS)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(STDLIB_PKGCONFIG_FMA_CFLAGS " -mfma")
endif()
set(STDLIB_PC_PREFIX "@STDLIB_PC_PREFIX@") # set at install time
foreach(pc stdlib-intrinsics stdlib-intrinsics-fma)
    configure_file(cmake/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc.in @ONLY)
endforeach()
install(CODE "
    set(libdir \"${CMAKE_INSTALL_LIBDIR}\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND NOT \"${CMAKE_LIBRARY_ARCHITECTURE}\" STREQUAL \"\")
        set(libdir \"lib/${CMAKE_LIBRARY_ARCHITECTURE}\")
    endif()
    set(STDLIB_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    foreach(pc stdlib-intrinsics stdlib-intrinsics-fma)
        set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${libdir}/pkgconfig/\${pc}.pc\")
        message(STATUS \"Installing: \${file}\")
        configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/\${pc}.pc.in\" \"\${file}\" @ONLY)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${file}\")
    endforeach()")

# A Debian package of it (cpack -G DEB in any build): libstdlib-intrinsics-dev,
# installed under /usr, for the processor the build was configured for, as the
# pkg-config files' flags are. Its maintainer is the packager's to set.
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
set(STDLIB_PACKAGE_MAINTAINER "Stdlib maintainers <maintainers@users.noreply.c-seed-1a198c67.example>"
    CACHE STRING "The Debian package's maintainer, name <address>")
set(CPACK_PACKAGE_CONTACT "${STDLIB_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "header-only C++ scalar math in one SIMD instruction each")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Stdlib::Intrinsics gives sqrt, the roundings, the conversions to an integer\n"
    "and the fused multiply-add in float and double, each carried out by one\n"
    "instruction of the processor's SIMD unit instead of a call into the C math\n"
    "library. This package holds the headers, the CMake package and the\n"
    "pkg-config files.")
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
include(CPack)
