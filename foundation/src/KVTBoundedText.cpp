#include "KVTBoundedText.h"

CKVTString ReadBoundedText(const WCHAR* p, int nMax) {
    if (!p || nMax <= 0) return CKVTString();
    int n = 0;
    while (n < nMax && p[n]) ++n;
    return CKVTString(p, n);
}
