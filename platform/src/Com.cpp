// Com
