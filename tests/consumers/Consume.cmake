# SPDX-License-Identifier: BSL-1.0
# Builds and runs a consumer program as a library user would:
#   find-package      install into a fresh prefix, then find_package(Stdlib)
#   add-subdirectory  add_subdirectory of the source tree; installing the parent
#                     installs nothing of ours
#   fetch-content     FetchContent of an archive of the source tree, likewise
#   pkg-config        install into a fresh prefix, then a plain compiler command
#   library           install, then a library that links it PUBLIC, installed
#                     into the same prefix, then a project that finds only that
#                     library
#   dispatch-subdirectory, dispatch-package
#                     x86-64 baseline with STDLIB_SSE41_FLAG off: only the file
#                     built with -msse4.1 includes the header
#   debian-package    the Debian package built with CPack from a fresh plain
#                     configure (the package installs under /usr), checked with lintian (no error), its name and
#                     version, then unpacked with dpkg-deb -x into a fresh prefix
#                     and consumed with find_package and with pkg-config
#   meson             install into a fresh prefix, then a Meson project that
#                     finds the pkg-config file
# cmake -DMODE=<mode> -DSOURCE_DIR=<dir> -DBUILD_DIR=<dir> -DWORK_DIR=<dir>
#       -DVERSION=<major.minor> -DFULL_VERSION=<x.y.z> -DLIBDIR=<the install's lib>
#       -DCXX=<compiler> -DGENERATOR=<generator> -DCPACK=<cpack> [-DLINTIAN=<lintian>]
#       [-DTOOLCHAIN=<file> -DEMULATOR=<command>] [-DEXE_SUFFIX=.exe] -P Consume.cmake
# A cross build passes its toolchain file, and the consumer runs in its emulator;
# a Windows one its programs' suffix.

file(REMOVE_RECURSE "${WORK_DIR}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed (${status}): ${ARGN}")
    endif()
endfunction()

# Runs a program the consumer built, in the emulator if there is one. Under
# wine a program written a moment ago fails, rarely and silently, with status
# 1 while other wine programs start (about one run in a hundred of the
# consumers and examples, eight at a time); such a program runs once more,
# and says so. A program that fails twice, or anywhere else, fails the test.
function(run_program program)
    execute_process(COMMAND ${EMULATOR} "${program}" RESULT_VARIABLE status)
    if(status EQUAL 1 AND EMULATOR MATCHES "wine")
        message(STATUS "${program} failed (1) under wine: run again")
        execute_process(COMMAND ${EMULATOR} "${program}" RESULT_VARIABLE status)
    endif()
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed (${status}): ${EMULATOR} ${program}")
    endif()
endfunction()

# Configures, builds and runs the project in consumers/<fixture>.
function(consume fixture build)
    run(${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/${fixture}" -B "${build}" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}"
        "-DSTDLIB_VERSION=${VERSION}" "-DSTDLIB_README=${WORK_DIR}/readme.cpp" ${ARGN})
    run(${CMAKE_COMMAND} --build "${build}")
    run_program("${build}/consumer${EXE_SUFFIX}")
    if(fixture MATCHES "^(find-package|subproject)$" AND run_readme)
        run_program("${build}/readme${EXE_SUFFIX}")
    endif()
endfunction()

# Installs the parent project and fails if anything but its own program lands.
function(expect_only_the_consumer_installed build)
    run(${CMAKE_COMMAND} --install "${build}" --prefix "${prefix}")
    file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
    if(NOT installed STREQUAL "bin/consumer${EXE_SUFFIX}")
        message(FATAL_ERROR "installing the parent project installed: ${installed}")
    endif()
endfunction()

# The README's example, its first C++ block: a whole program, which a consumer
# builds with the FMA3 target or pkg-config file and runs where the CPU has
# FMA3 (on x86-64; it says so where it has none).
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX MATCH "```cpp\n([^`]*)```" block "${readme}")
if(NOT block)
    message(FATAL_ERROR "README.md has no C++ block")
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/readme.cpp" "${CMAKE_MATCH_1}")
set(run_readme ON)
if(EXISTS /proc/cpuinfo AND NOT TOOLCHAIN)
    file(STRINGS /proc/cpuinfo flags REGEX "^flags" LIMIT_COUNT 1)
    if(flags MATCHES "^flags.*:" AND NOT flags MATCHES " fma( |$)")
        message(STATUS "this CPU lacks FMA3: the README's example is built, not run")
        set(run_readme OFF)
    endif()
endif()

# Builds and runs main.cpp, and the README's example, with the flags pkg-config
# gives for the .pc files in dir; with a prefix, the files as installed under
# another prefix than theirs (an unpacked package), given that one.
function(consume_with_pkg_config dir)
    set(ENV{PKG_CONFIG_PATH} "${dir}")
    set(define)
    if(ARGC GREATER 1)
        set(define "--define-variable=prefix=${ARGV1}")
    endif()
    foreach(pc stdlib-intrinsics stdlib-intrinsics-fma)
        execute_process(COMMAND pkg-config ${define} --cflags ${pc}
            OUTPUT_VARIABLE cflags_${pc} OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "pkg-config does not find ${pc} in ${dir}")
        endif()
        message(STATUS "pkg-config --cflags ${pc}: ${cflags_${pc}}")
        if(cflags_${pc} MATCHES "/\\.\\./")
            message(FATAL_ERROR "${pc}'s flags name a path through '..': ${cflags_${pc}}")
        endif()
        separate_arguments(cflags_${pc} UNIX_COMMAND "${cflags_${pc}}")
    endforeach()
    set(target)
    if(TOOLCHAIN)
        # The cross compiler's target and link flags, for a plain command.
        include("${TOOLCHAIN}")
        if(CMAKE_CXX_COMPILER_TARGET)
            list(APPEND target "--target=${CMAKE_CXX_COMPILER_TARGET}")
        endif()
        separate_arguments(link UNIX_COMMAND "${CMAKE_EXE_LINKER_FLAGS_INIT}")
        list(APPEND target ${link})
    endif()
    run("${CXX}" ${cflags_stdlib-intrinsics} ${target} "${CMAKE_CURRENT_LIST_DIR}/main.cpp"
        -o "${WORK_DIR}/consumer${EXE_SUFFIX}")
    run_program("${WORK_DIR}/consumer${EXE_SUFFIX}")
    run("${CXX}" -std=c++14 ${cflags_stdlib-intrinsics-fma} ${target} "${WORK_DIR}/readme.cpp"
        -o "${WORK_DIR}/readme${EXE_SUFFIX}")
    if(run_readme)
        run_program("${WORK_DIR}/readme${EXE_SUFFIX}")
    endif()
endfunction()

set(prefix "${WORK_DIR}/prefix")
set(build "${WORK_DIR}/build")

if(MODE MATCHES "^(find-package|pkg-config|library|dispatch-package|meson)$")
    run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
endif()

if(MODE STREQUAL "find-package")
    consume(find-package "${build}" "-DStdlib_DIR=${prefix}/share/cmake/Stdlib")
elseif(MODE STREQUAL "add-subdirectory")
    consume(subproject "${build}" "-DSTDLIB_SOURCE_DIR=${SOURCE_DIR}")
    expect_only_the_consumer_installed("${build}")
elseif(MODE STREQUAL "fetch-content")
    # The tracked and the untracked files of the checkout, not what git ignores.
    set(archive "${WORK_DIR}/stdlib.tar.gz")
    execute_process(COMMAND git ls-files --cached --others --exclude-standard
        WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_FILE "${WORK_DIR}/files" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git ls-files fails in ${SOURCE_DIR}: the archive is made of a checkout")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf "${archive}" "--files-from=${WORK_DIR}/files"
        WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot archive ${SOURCE_DIR}")
    endif()
    consume(subproject "${build}" "-DSTDLIB_ARCHIVE=${archive}")
    expect_only_the_consumer_installed("${build}")
elseif(MODE STREQUAL "library")
    # A cross build finds packages only under its roots: there the prefix is the
    # staging prefix, as for any package built for the target.
    if(TOOLCHAIN)
        set(where "-DCMAKE_STAGING_PREFIX=${prefix}")
    else()
        set(where "-DCMAKE_PREFIX_PATH=${prefix}")
    endif()
    set(geometry "${WORK_DIR}/geometry")
    run(${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/library" -B "${geometry}" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}"
        "-DSTDLIB_VERSION=${VERSION}" "${where}")
    run(${CMAKE_COMMAND} --build "${geometry}")
    run(${CMAKE_COMMAND} --install "${geometry}" --prefix "${prefix}")
    consume(downstream "${build}" "${where}")
elseif(MODE STREQUAL "dispatch-subdirectory")
    consume(dispatch "${build}" "-DSTDLIB_SOURCE_DIR=${SOURCE_DIR}")
elseif(MODE STREQUAL "dispatch-package")
    consume(dispatch "${build}" "-DStdlib_DIR=${prefix}/share/cmake/Stdlib")
elseif(MODE STREQUAL "pkg-config")
    consume_with_pkg_config("${prefix}/${LIBDIR}/pkgconfig")
elseif(MODE STREQUAL "debian-package")
    set(package "${WORK_DIR}/package")
    run(${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${package}" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX}" -DSTDLIB_BUILD_TESTS=OFF -DSTDLIB_BUILD_BENCHMARKS=OFF)
    run(${CMAKE_COMMAND} -E chdir "${package}" "${CPACK}" -G DEB)
    file(GLOB deb "${package}/*.deb")
    list(LENGTH deb debs)
    if(NOT debs EQUAL 1)
        message(FATAL_ERROR "cpack made ${debs} Debian packages: ${deb}")
    endif()
    foreach(field Package Version)
        execute_process(COMMAND dpkg-deb -f "${deb}" ${field} OUTPUT_VARIABLE value
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(${field} "${value}")
    endforeach()
    if(NOT Package STREQUAL "libstdlib-intrinsics-dev" OR NOT Version STREQUAL "${FULL_VERSION}")
        message(FATAL_ERROR "the package is ${Package} ${Version}, not libstdlib-intrinsics-dev ${FULL_VERSION}")
    endif()
    if(LINTIAN)
        run("${LINTIAN}" --fail-on error --no-tag-display-limit "${deb}")
    endif()
    run(dpkg-deb -x "${deb}" "${prefix}")
    consume(find-package "${build}" "-DCMAKE_PREFIX_PATH=${prefix}/usr")
    file(GLOB_RECURSE pc "${prefix}/usr/lib/*/stdlib-intrinsics.pc" "${prefix}/usr/lib/pkgconfig/stdlib-intrinsics.pc")
    if(NOT pc)
        message(FATAL_ERROR "no stdlib-intrinsics.pc under ${prefix}/usr/lib")
    endif()
    file(STRINGS "${pc}" pc_prefix REGEX "^prefix=")
    if(NOT pc_prefix STREQUAL "prefix=/usr")
        message(FATAL_ERROR "the package's stdlib-intrinsics.pc says ${pc_prefix}, not prefix=/usr")
    endif()
    get_filename_component(pcdir "${pc}" DIRECTORY)
    consume_with_pkg_config("${pcdir}" "${prefix}/usr")
elseif(MODE STREQUAL "meson")
    set(ENV{PKG_CONFIG_PATH} "${prefix}/${LIBDIR}/pkgconfig")
    set(ENV{CXX} "${CXX}")
    run(meson setup "${build}" "${CMAKE_CURRENT_LIST_DIR}/meson")
    run(meson compile -C "${build}")
    run("${build}/consumer")
else()
    message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
