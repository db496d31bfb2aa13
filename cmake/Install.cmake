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
configure_file(cmake/stdlib-intrinsics.pc.in ${CMAKE_CURRENT_BINARY_DIR}/stdlib-intrinsics.pc
    @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/stdlib-intrinsics.pc
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pkgconfig)
