// A shared object of the consumer's own: linking the library into it needs
// position-independent code, whether the library is an archive or shared.
#include <fixmath/CxMath.h>

#if defined(__GNUC__)
__attribute__((visibility("default")))
#endif
Fixed PluginModulus(Fixed re, Fixed im) {
    return CxAbs({re, im});
}
