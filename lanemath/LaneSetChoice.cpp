#include <cstring>
#include <string>

#include "lanemath/LaneSet.h"

// Apart from the rest of the choice, so that only the processes that choose
// link the text it makes.
LaneSetChoice ChooseLaneSet(const char* requested, LaneSet widest) {
    if (requested == nullptr || *requested == '\0') return {widest, {}};
    for (const LaneSet set : {LaneSet::None, LaneSet::Avx2, LaneSet::Avx512}) {
        if (std::strcmp(requested, LaneSetName(set)) != 0) continue;
        if (static_cast<int>(set) <= static_cast<int>(widest)) return {set, {}};
        return {widest, std::string{"FIXFRACTALS_LANES="} + requested + ": this processor has no " + requested +
                            " lanes (its widest are " + LaneSetName(widest) + ")"};
    }
    return {widest, std::string{"FIXFRACTALS_LANES="} + requested + ": not one of avx512, avx2, none"};
}
