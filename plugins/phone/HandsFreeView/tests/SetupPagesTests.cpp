#include "HandsFreeTestKit.h"
