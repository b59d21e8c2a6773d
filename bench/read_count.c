/* The floor under any line counter: reads each file named on standard input (one name a
 * line) in 64 KiB blocks and counts its line ends, on one core. Prints the files, bytes and
 * line ends it saw.
 *
 *   cc -O2 -o /tmp/read_count bench/read_count.c && find dir -name '*.c' | /tmp/read_count
 */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(void) {
  static char block[1 << 16];
  char name[4096];
  unsigned long long files = 0, bytes = 0, lines = 0;
  while (fgets(name, sizeof name, stdin) != NULL) {
    name[strcspn(name, "\n")] = '\0';
    int fd = open(name, O_RDONLY);
    if (fd < 0) continue;
    ssize_t got;
    while ((got = read(fd, block, sizeof block)) > 0) {
      bytes += (unsigned long long)got;
      for (const char* p = block; (p = memchr(p, '\n', block + got - p)) != NULL; ++p)
        ++lines;
    }
    close(fd);
    ++files;
  }
  printf("%llu files, %llu bytes, %llu line ends\n", files, bytes, lines);
  return 0;
}
