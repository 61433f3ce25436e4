# cmake -DPAGE=FOLDER -P WebSizes.cmake: writes FOLDER/sizes.json, the sizes of the files the page
# fetches behind its loading bar, so the bar is exact even when a server compresses them and does
# not tell their full size.
file(SIZE ${PAGE}/rescuerig.wasm wasm)
file(SIZE ${PAGE}/rescuerig.data data)
file(WRITE ${PAGE}/sizes.json "{ \"rescuerig.wasm\": ${wasm}, \"rescuerig.data\": ${data} }\n")
