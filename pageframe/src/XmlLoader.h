// The framework's layout loader handed to every page (m_pIXmlLoader).
#pragma once

#include "KVTPage.h"

namespace kvtframe {

// A new loader with one reference; it hands out records packed or aligned.
IKVTXmlLoader* NewXmlLoader(bool packedRecords);

}  // namespace kvtframe
