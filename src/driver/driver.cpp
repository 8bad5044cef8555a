// Stand-in until the command line lands.
#include "driver/driver.h"

int quillo_main(int, char **) { return 0; }
