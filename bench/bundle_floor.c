// SPDX-License-Identifier: MIT
// The floor of a bundle run: what opening, sizing, reading and closing its files costs at the
// least, with nothing decoded. Each thread takes the next 32 files of the list, as decod-dump's
// workers take their chunks, and opens each with open(), fstat() and one read() into a buffer of
// its own, then close(). On Linux each thread first takes a file table of its own
// (unshare(CLONE_FILES)), as the tool's workers do; "shared" keeps the process's one table.
//
//   bundle_floor LIST THREADS [shared]     prints the seconds and the bytes read
#define _GNU_SOURCE
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static char **paths;
static size_t count;
static atomic_size_t next;
static int shared;

static void *work(void *bytes) {
  if (!shared && unshare(CLONE_FILES) != 0) perror("unshare");
  static _Thread_local unsigned char buffer[65536];
  unsigned long long total = 0;
  for (;;) {
    const size_t first = atomic_fetch_add(&next, 32);
    if (first >= count) break;
    const size_t last = first + 32 < count ? first + 32 : count;
    for (size_t i = first; i < last; ++i) {
      const int fd = open(paths[i], O_RDONLY | O_CLOEXEC);
      struct stat about;
      if (fd < 0 || fstat(fd, &about) != 0) {
        perror(paths[i]);
        exit(1);
      }
      const size_t want =
          (size_t)about.st_size < sizeof buffer ? (size_t)about.st_size : sizeof buffer;
      const ssize_t n = read(fd, buffer, want);
      if (n < 0) {
        perror(paths[i]);
        exit(1);
      }
      total += (unsigned long long)n;
      close(fd);
    }
  }
  *(unsigned long long *)bytes = total;
  return NULL;
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: bundle_floor LIST THREADS [shared]\n");
    return 2;
  }
  const int threads = atoi(argv[2]);
  shared = argc > 3 && strcmp(argv[3], "shared") == 0;
  FILE *list = fopen(argv[1], "r");
  if (list == NULL || threads < 1) return 2;
  size_t room = 1024;
  paths = malloc(room * sizeof *paths);
  char line[4096];
  while (fgets(line, sizeof line, list) != NULL) {
    line[strcspn(line, "\n")] = 0;
    if (count == room) paths = realloc(paths, (room *= 2) * sizeof *paths);
    paths[count++] = strdup(line);
  }
  fclose(list);
  pthread_t pool[256];
  unsigned long long bytes[256] = {0};
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (int t = 0; t < threads && t < 256; ++t) pthread_create(&pool[t], NULL, work, &bytes[t]);
  unsigned long long total = 0;
  for (int t = 0; t < threads && t < 256; ++t) {
    pthread_join(pool[t], NULL);
    total += bytes[t];
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  printf("%.3f %llu\n",
         (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9, total);
  return 0;
}
