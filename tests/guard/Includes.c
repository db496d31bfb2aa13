/* SPDX-License-Identifier: BSL-1.0 */
/* Built as C by guard.c, which expects the header's one #error. */
#include <Stdlib/Intrinsics>

int main(void)
{
    return 0;
}
