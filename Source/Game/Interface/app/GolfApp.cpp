#include "Win32/WinMain.h"

// Least form: the application object and its start-up sequence are not built
// yet; the program ends at once with the failed-start-up exit code.
int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
