#include <gtest/gtest.h>

#include "KVTString.h"
