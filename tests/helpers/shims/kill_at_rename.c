// LD_PRELOAD shim for crash tests: the process is killed with SIGKILL just before its Nth rename or
// hard link (VELMO_KILL_AT_RENAME=N, counted from 1), as a power cut or a kill -9 would stop it
// between two steps of a multi-file move. Without the variable it changes nothing.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void Count(void) {
  static int calls = 0;
  const char* at = getenv("VELMO_KILL_AT_RENAME");
  if (at && ++calls == atoi(at)) raise(SIGKILL);
}

int rename(const char* from, const char* to) {
  static int (*real)(const char*, const char*);
  if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  Count();
  return real(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  static int (*real)(int, const char*, int, const char*, unsigned int);
  if (!real) real = (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
  Count();
  return real(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
  static int (*real)(const char*, const char*);
  if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "link");
  Count();
  return real(from, to);
}
