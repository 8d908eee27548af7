/* render RECIPE.json OUT.wav: a saved recipe to a 44.1 kHz 16-bit WAV file, in C99. */
#include <plinkwell/plinkwell_c.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  static char text[1 << 20];
  FILE* in;
  size_t length;
  uint8_t* wav;
  size_t size;
  char* error;
  if (argc != 3 || !(in = fopen(argv[1], "rb"))) return 2;
  length = fread(text, 1, sizeof text, in);
  fclose(in);

  if (plinkwell_render_wav_alloc(text, length, 44100, 16, &wav, &size, &error) != PLINKWELL_OK)
    return fprintf(stderr, "%s\n", error), plinkwell_free(error), 1;
  FILE* out = fopen(argv[2], "wb");
  fwrite(wav, 1, size, out);
  fclose(out);
  plinkwell_free(wav);
  return 0;
}
