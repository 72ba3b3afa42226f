// The temporary folder for the files the benchmarks write once and load many times: one
// for the program, removed when it ends.
#ifndef BENCHMARKS_KACBENCHFOLDER_H
#define BENCHMARKS_KACBENCHFOLDER_H

#include "support/tempdir.h"

inline const TempDir &BenchFolder()
{
    static const TempDir folder;
    return folder;
}

#endif
