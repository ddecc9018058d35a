// Casa da Zuli: the program. Until the game's controller lands it only says what is built so far.
#include <cstdio>

int main() {
    std::puts("Casa da Zuli: o jogo ainda está sendo construído.");
    return 0;
}
