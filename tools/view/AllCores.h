#pragma once
// The cores this process may run on: the number of drawing threads when none
// is asked for. Linux counts the affinity mask (taskset and cpusets narrow
// it); elsewhere every core the machine has counts. At least 1.
int AllCores();
