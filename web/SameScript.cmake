# Run after app-simd is linked: its script must be app.js but for the name of
# its module, which the page gives both scripts itself.
file(READ "${SITE}/app.js" plain)
file(READ "${SITE}/app-simd.js" simd)
string(REPLACE "app-simd.wasm" "app.wasm" simd "${simd}")
if(NOT plain STREQUAL simd)
    message(FATAL_ERROR "app-simd.js differs from app.js: the page cannot load app-simd.wasm with app.js")
endif()
