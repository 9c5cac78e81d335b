# Run after MODULE-simd is linked: its script must be MODULE.js but for the
# name of its module, which the page gives both scripts itself.
file(READ "${SITE}/${MODULE}.js" plain)
file(READ "${SITE}/${MODULE}-simd.js" simd)
string(REPLACE "${MODULE}-simd.wasm" "${MODULE}.wasm" simd "${simd}")
if(NOT plain STREQUAL simd)
    message(FATAL_ERROR "${MODULE}-simd.js differs from ${MODULE}.js: the page cannot load ${MODULE}-simd.wasm with ${MODULE}.js")
endif()
