// Programs that break the contract in one way each, compiled one case at a
// time by the suite: every broken case must stop the compilation with the
// message naming its hook, and the well-formed case must compile.

#include "render/FractalDef.h"
#include "render/RenderPlane.h"

namespace {

// Supplies the members the cases have in common but no hook, so each broken case adds only the
// hooks it needs. By itself it is the case without MapStep.
struct Shape {
    static constexpr const char* Name = "case";
    static constexpr PixelRole Role = PixelRole::Constant;
    static constexpr FractalDef Def{};
};

// All three hooks are static and take the definition; the broken cases below each depart from this
// pattern in one point.
struct WellFormed : Shape {
    static void MapStep(PixelState&, const FractalDef&) {}
    static void SetConstant(PixelState&, const FractalDef&) {}
    static constexpr bool EscapeTest(const PixelState&, const FractalDef&) { return false; }
};

// Each of these structs inherits the hooks before it and adds one, so that the assertions can tell
// a program with a hook from the same program without it.
struct WellFormedFused : WellFormed {
    static constexpr bool StepIfInside(Complex&, Complex, const FractalDef&) { return false; }
};

struct WellFormedWide : WellFormedFused {
    static constexpr bool StepIfInsideWide(WideComplex&, WideComplex, const FractalDef&) { return false; }
};

// Takes the same parameters as the wide hook, so only the name tells the two apart.
struct WellFormedSmall : WellFormedWide {
    static constexpr bool StepIfInsideSmall(WideComplex&, WideComplex, const FractalDef&) { return false; }
};

// Has neither Role, Def nor pixel hooks, which is why it counts as a program but not as an
// escape-time one.
struct OwnDrawing {
    static constexpr const char* Name = "drawing";
    static void Draw() {}
};

#if defined(CONTRACT_CASE_WELL_FORMED)
static_assert(EscapeTimeProgram<WellFormed> && Program<WellFormed>);
static_assert(SelfDrawingProgram<OwnDrawing> && Program<OwnDrawing> && !EscapeTimeProgram<OwnDrawing>);
static_assert(FusedStepProgram<WellFormedFused> && !FusedStepProgram<WellFormed>);
static_assert(DeclaresStepIfInsideWide<WellFormedWide> && !DeclaresStepIfInsideWide<WellFormedFused>);
// Nothing calls this function. It exists to instantiate the row renderer for each combination of
// hooks, since satisfying a concept does not compile the template bodies that use it.
[[maybe_unused]] void Draw() {
    RenderRows<WellFormed>(WellFormed::Def, 0, 1);
    RenderRows<WellFormedFused>(WellFormedFused::Def, 0, 1);
    RenderRows<WellFormedWide>(WellFormedWide::Def, 0, 1);
    RenderRows<WellFormedSmall>(WellFormedSmall::Def, 0, 1);
}
#elif defined(CONTRACT_CASE_NO_MAP_STEP)
static_assert(EscapeTimeProgram<Shape>);
#elif defined(CONTRACT_CASE_MAP_STEP_WITHOUT_DEF)
struct P : Shape {
    static void MapStep(PixelState&) {}
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_MAP_STEP_NOT_STATIC)
struct P : Shape {
    // Without an object P::MapStep cannot be called, although its parameters are right.
    void MapStep(PixelState&, const FractalDef&) {}
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_SET_CONSTANT_WITHOUT_DEF)
struct P : Shape {
    // A correct MapStep is given here and in the cases below, so that the hook under test is the
    // only fault.
    static void MapStep(PixelState&, const FractalDef&) {}
    static void SetConstant(PixelState&) {}
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_ESCAPE_TEST_WITHOUT_DEF)
struct P : Shape {
    static void MapStep(PixelState&, const FractalDef&) {}
    static bool EscapeTest(const PixelState&) { return false; }
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_ESCAPE_TEST_RETURNS_INT)
struct P : Shape {
    static void MapStep(PixelState&, const FractalDef&) {}
    // An int converts to bool, so a check that merely used the result as a condition would let
    // this through.
    static int EscapeTest(const PixelState&, const FractalDef&) { return 0; }
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_ESCAPE_TEST_OVERLOADED)
struct P : Shape {
    static void MapStep(PixelState&, const FractalDef&) {}
    static bool EscapeTest(const PixelState&, const FractalDef&) { return false; }
    // A call with a state and a definition still picks the correct overload above; the hook has to
    // be rejected for having a second one.
    static bool EscapeTest(PixelState&) { return false; }
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_STEP_IF_INSIDE_BY_VALUE)
struct P : Shape {
    static void MapStep(PixelState&, const FractalDef&) {}
    // Taking the iterate by value would still accept the same call, but the step would be lost to
    // the caller.
    static bool StepIfInside(Complex, Complex, const FractalDef&) { return false; }
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_STEP_IF_INSIDE_WIDE_ON_COMPLEX)
// The base already has StepIfInside, so the parameter type is the only thing wrong.
struct P : WellFormedFused {
    static bool StepIfInsideWide(Complex&, Complex, const FractalDef&) { return false; }
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_STEP_IF_INSIDE_WIDE_ALONE)
// The signature is right here, but there is no StepIfInside to go with it.
struct P : Shape {
    static void MapStep(PixelState&, const FractalDef&) {}
    static bool StepIfInsideWide(WideComplex&, WideComplex, const FractalDef&) { return false; }
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_STEP_IF_INSIDE_SMALL_WITHOUT_WIDE)
// StepIfInside comes from the base, which leaves the wide hook as the missing partner.
struct P : WellFormedFused {
    static bool StepIfInsideSmall(WideComplex&, WideComplex, const FractalDef&) { return false; }
};
static_assert(EscapeTimeProgram<P>);
#elif defined(CONTRACT_CASE_DRAW_WITH_ARGUMENT)
// Needs no base, since a self-drawing program has no pixel hooks; its Draw cannot be called
// without an argument.
struct P {
    static constexpr const char* Name = "drawing";
    static void Draw(int) {}
};
static_assert(SelfDrawingProgram<P>);
#else
#error "no CONTRACT_CASE_ given"
#endif

}  // namespace
