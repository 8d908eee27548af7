/* render [mix] FILE.json OUT.wav: a saved recipe (or with "mix" a layer project) to a
 * 44.1 kHz 16-bit WAV file, in C99. */
#include <plinkwell/plinkwell_c.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  static char text[1 << 20];
  const int mix = argc == 4 && strcmp(argv[1], "mix") == 0;
  FILE* in;
  size_t length;
  uint8_t* wav;
  size_t size;
  char* error;
  plinkwell_status status;
  if ((argc != 3 && !mix) || !(in = fopen(argv[argc - 2], "rb"))) return 2;
  length = fread(text, 1, sizeof text, in);
  fclose(in);

  status = mix ? plinkwell_mix_wav_alloc(text, length, 44100, 16, &wav, &size, &error)
               : plinkwell_render_wav_alloc(text, length, 44100, 16, &wav, &size, &error);
  if (status != PLINKWELL_OK) return fprintf(stderr, "%s\n", error), plinkwell_free(error), 1;
  FILE* out = fopen(argv[argc - 1], "wb");
  fwrite(wav, 1, size, out);
  fclose(out);
  plinkwell_free(wav);
  return 0;
}
