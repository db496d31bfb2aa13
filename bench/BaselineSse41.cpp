// SPDX-License-Identifier: BSL-1.0
// BaselineBench's loops with SSE4.1: the instructions the baseline's
// sequences stand in for.
#define LEVEL Sse41
#include "BaselineLoops.h"
#include "BaselineRegister.h"
