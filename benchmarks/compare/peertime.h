/* The timing the reader peers share: a monotonic clock and a loop that runs one load
 * COUNT times and prints the fastest in seconds, as kacreadtime does for the engine. */
#ifndef PEERTIME_H
#define PEERTIME_H

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double PeerNow(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* Load returns 0 when the file did not load; the program then fails. */
static int PeerTime(int argc, char *argv[], const char *Name, int (*Load)(const char *File))
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: %s FILE COUNT\n", Name);
        return 2;
    }
    const int count = atoi(argv[2]) > 0 ? atoi(argv[2]) : 1;
    double best = 1e30;
    for (int i = 0; i < count; ++i)
    {
        const double start = PeerNow();
        if (!Load(argv[1]))
            return 1;
        const double took = PeerNow() - start;
        best = took < best ? took : best;
    }
    printf("%.6f\n", best);
    return 0;
}

#endif
