#pragma once
// Start-up of FixMath: run once, before any operation that reads the tables.

void FixMathInit();
