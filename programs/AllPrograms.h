#pragma once
// Every program, in the order the tools name them. A program is added here
// alone: its header's include and its type in the list.

#include "programs/ProgramList.h"
#include "programs/acosz.h"
#include "programs/cosz.h"
#include "programs/izsqr.h"
#include "programs/plasma.h"
#include "programs/sinz.h"
#include "programs/tanz.h"
#include "programs/zpow.h"
#include "programs/zpowk.h"
#include "programs/zsqr.h"
#include "programs/zsqrim.h"
#include "programs/zsqrtan.h"

using AllPrograms = ProgramList<
    Zsqr,
    Zsqrim,
    Izsqr,
    Zpow,
    Zpowk,
    Zsqrtan,
    Tanz,
    Sinz,
    Cosz,
    Acosz,
    Plasma>;
