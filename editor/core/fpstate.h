#pragma once
// Floating-point traps on a thread that runs library code. Linux starts every thread with
// all exceptions masked; the editor keeps invalid operation, division by zero and
// overflow masked on each worker in any case.
void g_maskFloatingPointExceptions();
// The exceptions that trap on the calling thread (FE_* bits); 0 when all are masked.
int g_trappingFloatingPointExceptions();
