/*
 * Passes the command line to the host and returns its exit code.
 */
#include "host/Host.h"

int main(int argc, char** argv) {
    return tf::RunHost(argc, argv);
}
