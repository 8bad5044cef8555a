/*
 * Passes the command line unchanged to quillo_main and returns its exit status.
 */
#include "driver/driver.h"

int main(int argc, char **argv) { return quillo_main(argc, argv); }
