// The iPod page in the host with the iPod parser's double.
#include "DiscTestKit.h"
