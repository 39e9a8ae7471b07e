/*
 * Passes the command line to run_convert and exits with its status.
 */
#include "convert/convert_run.h"

int main(int argc, char** argv)
{
    return run_convert(argc, argv);
}
