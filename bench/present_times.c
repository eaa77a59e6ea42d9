/* Preloaded into the game by first_opening.py: records the time of every SDL_RenderPresent
 * (CLOCK_MONOTONIC and the calling thread's CPU clock) and writes them to $FP_OUT at exit, one
 * "wall_ns cpu_ns" line a frame. FP_FIRST=1: after the first present, write the line and exit. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
static void (*real_present)(SDL_Renderer*);
#define MAXF 2000000
static long long *wall, *cpu;
static long n;

static long long ns(clockid_t c) {
  struct timespec t;
  clock_gettime(c, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void dump(void) {
  const char* out = getenv("FP_OUT");
  if (!out || !wall) return;
  FILE* f = fopen(out, "w");
  if (!f) return;
  for (long i = 0; i < n; ++i) fprintf(f, "%lld %lld\n", wall[i], cpu[i]);
  fclose(f);
}

void SDL_RenderPresent(SDL_Renderer* r) {
  if (!real_present) {
    real_present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    wall = malloc(sizeof(long long) * MAXF);
    cpu = malloc(sizeof(long long) * MAXF);
    atexit(dump);
  }
  real_present(r);
  if (n < MAXF) {
    wall[n] = ns(CLOCK_MONOTONIC);
    cpu[n] = ns(CLOCK_THREAD_CPUTIME_ID);
    ++n;
  }
  const char* first = getenv("FP_FIRST");
  if (first && first[0] == '1') {
    dump();
    _exit(0);
  }
}
