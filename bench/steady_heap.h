#pragma once
// For benchmarks that repeat a run in one process: every run starts from the same heap.
//
// Left alone, the allocator hands the top of the heap back to the system after some runs and not
// after others (whenever the memory freed at the end of a run happens to lie at the top), and the
// next run pays for faulting those pages in again. On a virtual machine a first touch costs about
// 3 µs a page, so the figures turn bimodal and measure the allocator rather than the work. With
// this, freed memory is kept for the next run, on both sides of a pair alike. (A program in a
// process of its own pays for its first touches once, whatever is set here.)

#include <malloc.h>

inline void KeepFreedMemoryForTheNextRun() {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
}
