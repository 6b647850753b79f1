// The program executable: the real-window backend is linked in.
#include "app/program.h"

int main() {
    return MekvinMain();
}
