#pragma once
// The programs snapshot draws, in the order --list names them. A program is
// added here alone: its header's include and its type in the list.

#include "programs/acosz.h"
#include "programs/cosz.h"
#include "programs/izsqr.h"
#include "programs/sinz.h"
#include "programs/tanz.h"
#include "programs/zpow.h"
#include "programs/zpowk.h"
#include "programs/zsqr.h"
#include "programs/zsqrim.h"
#include "programs/zsqrtan.h"
#include "tools/snapshot/PlasmaProgram.h"
#include "tools/snapshot/ProgramList.h"

using SnapshotPrograms = ProgramList<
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
    PlasmaProgram>;
