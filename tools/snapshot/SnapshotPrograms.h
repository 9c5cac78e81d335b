#pragma once
// The programs snapshot draws, in the order --list names them. A program is
// added here alone: its header's include and its type in the list.

#include "programs/izsqr.h"
#include "programs/zsqr.h"
#include "programs/zsqrim.h"
#include "tools/snapshot/PlasmaProgram.h"
#include "tools/snapshot/ProgramList.h"

using SnapshotPrograms = ProgramList<
    Zsqr,
    Zsqrim,
    Izsqr,
    PlasmaProgram>;
