# SPDX-License-Identifier: BSL-1.0
# Every version the README, CONTRIBUTING.md and docs/ give as the one to use is
# the current one: "Version X.Y.Z", find_package and find_dependency of
# Stdlib X.Y, a FetchContent tag or archive vX.Y.Z and the Debian package's
# file name. The changelog and the measurements log, which are history, are
# not read; nor is any other mention of a version.
#   cmake -DSOURCE_DIR=<dir> -DVERSION=<x.y.z> -P CheckDocVersions.cmake

string(REGEX MATCH "^[0-9]+\\.[0-9]+" minor "${VERSION}")
file(GLOB pages "${SOURCE_DIR}/docs/*.md")
list(FILTER pages EXCLUDE REGEX "/measurements\\.md$")
list(APPEND pages "${SOURCE_DIR}/README.md" "${SOURCE_DIR}/CONTRIBUTING.md")

set(stale 0)
set(found 0)
# Each of the matches: its version, the part the regular expression `number`
# takes, must be `current`.
function(check_named matches number current)
    foreach(match IN LISTS matches)
        math(EXPR found "${found} + 1")
        string(REGEX MATCH "${number}" named "${match}")
        if(NOT named STREQUAL current)
            message(SEND_ERROR "${name}:${line_number}: '${match}' is not the current ${current}")
            math(EXPR stale "${stale} + 1")
        endif()
    endforeach()
    set(found ${found} PARENT_SCOPE)
    set(stale ${stale} PARENT_SCOPE)
endfunction()
foreach(page IN LISTS pages)
    file(STRINGS "${page}" lines)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${page}")
    set(line_number 0)
    foreach(line IN LISTS lines)
        math(EXPR line_number "${line_number} + 1")
        string(REGEX MATCHALL "Version [0-9]+\\.[0-9]+\\.[0-9]+|v[0-9]+\\.[0-9]+\\.[0-9]+|_[0-9]+\\.[0-9]+\\.[0-9]+_"
               full "${line}")
        string(REGEX MATCHALL "(find_package|find_dependency)\\(Stdlib [0-9]+\\.[0-9]+" partial "${line}")
        check_named("${full}" "[0-9]+\\.[0-9]+\\.[0-9]+" "${VERSION}")
        check_named("${partial}" "[0-9]+\\.[0-9]+$" "${minor}")
    endforeach()
endforeach()
if(found EQUAL 0)
    message(FATAL_ERROR "no version found in the README or docs: the patterns no longer match them")
endif()
if(stale GREATER 0)
    message(FATAL_ERROR "${stale} of ${found} versions named are stale")
endif()
message(STATUS "${found} versions named in the README and docs, each ${VERSION} (${minor})")
