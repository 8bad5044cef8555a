// The command-line entry point: parses options and converts each input.
#pragma once

// Runs the program with the given arguments; returns the exit status.
int quillo_main(int argc, char **argv);
