// SPDX-License-Identifier: BSL-1.0
// The header's version macros agree with each other, with the CMake project's
// version (read from the header) and with the newest version in CHANGELOG.md;
// both are given by the build.
#include <Stdlib/Intrinsics>

#include <cstdio>
#include <cstring>

static_assert(STDLIB_VERSION ==
                  STDLIB_VERSION_MAJOR * 10000 + STDLIB_VERSION_MINOR * 100 + STDLIB_VERSION_PATCH,
              "STDLIB_VERSION is major * 10000 + minor * 100 + patch");

#define STDLIB_TEST_TEXT(x) #x
#define STDLIB_TEST_STRING(x) STDLIB_TEST_TEXT(x)

int main()
{
    char header[32];
    std::snprintf(header, sizeof header, "%d.%d.%d", STDLIB_VERSION_MAJOR, STDLIB_VERSION_MINOR,
                  STDLIB_VERSION_PATCH);
    const char *const project = STDLIB_TEST_STRING(STDLIB_TEST_PROJECT_VERSION);
    const char *const changelog = STDLIB_TEST_STRING(STDLIB_TEST_CHANGELOG_VERSION);
    std::printf("header %s, project %s, changelog %s\n", header, project, changelog);
    return std::strcmp(header, project) == 0 && std::strcmp(header, changelog) == 0 ? 0 : 1;
}
