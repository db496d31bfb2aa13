// Built without SSE4.1 by the guard test, which expects the header's #error.
#include <Stdlib/Intrinsics>

float root(float x)
{
    return Stdlib::Intrinsics::sqrt(x);
}
