/* Debian builds libstdc++ and libgcc's unwinder for glibc only. Linked statically against
 * musl they miss three glibc symbols, none of which a render reaches; these stand in. */
#include <stdint.h>
#include <sys/random.h>

/* 0: libstdc++ then takes the atomic path for reference counts, correct in any case. */
char __libc_single_threaded = 0;

/* std::random_device's source. */
uint32_t arc4random(void) {
  uint32_t v = 0;
  if (getrandom(&v, sizeof v, 0) != sizeof v) v = 0;
  return v;
}

/* "Not found": the unwinder falls back to dl_iterate_phdr, which musl has. */
struct dl_find_object;
int _dl_find_object(void* pc, struct dl_find_object* result) {
  (void)pc;
  (void)result;
  return -1;
}
