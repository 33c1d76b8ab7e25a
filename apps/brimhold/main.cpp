/*
 * Hands the process's arguments to GameMain and exits with its result.
 */
#include "game_main.h"

int main(int argc, char** argv) { return brimhold::GameMain(argc, argv); }
