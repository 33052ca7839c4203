// A module with no COM entry points, only a plain function.
#include "plat/Types.h"

KVT_EXPORT int PlainValue() { return 42; }
