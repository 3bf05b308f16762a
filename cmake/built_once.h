// Forced into every file built once for both programs (cmake/ksn.cmake):
// such a file may not read the 256-colour switch.
#pragma GCC poison KSN_PALETTE8
