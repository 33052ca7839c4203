// Debug
