/*
 * Hands the process over to run_startup, whose result becomes the exit status.
 */
#include "app/startup.h"

int main(int argc, char** argv)
{
    return run_startup(argc, argv);
}
