#include <windows.h>

// The entry routine. The wizard window is not built yet: the program only carries its resources.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
