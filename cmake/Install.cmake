# Installs the header, the CMake package (find_package(Stdlib)) and a pkg-config
# file (stdlib-intrinsics).
include(CMakePackageConfigHelpers)

set(STDLIB_CMAKE_DIR ${CMAKE_INSTALL_DATADIR}/cmake/Stdlib)

install(FILES Stdlib/Intrinsics DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Stdlib)
install(TARGETS StdlibIntrinsics EXPORT StdlibTargets)
install(EXPORT StdlibTargets NAMESPACE Stdlib:: DESTINATION ${STDLIB_CMAKE_DIR})

configure_package_config_file(cmake/StdlibConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfig.cmake INSTALL_DESTINATION ${STDLIB_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/StdlibConfigVersion.cmake
    COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/StdlibConfigVersion.cmake
        DESTINATION ${STDLIB_CMAKE_DIR})

configure_file(cmake/stdlib-intrinsics.pc.in ${CMAKE_CURRENT_BINARY_DIR}/stdlib-intrinsics.pc
    @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/stdlib-intrinsics.pc
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pkgconfig)
