// WStr
