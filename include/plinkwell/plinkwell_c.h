/* Plinkwell sound core, C interface (C99; also suited to foreign-function interfaces).
 *
 * Renders the recipes and projects the studio saves, from their JSON text:
 *
 *   float *samples; size_t count; char *error;
 *   if (plinkwell_render_alloc(json, strlen(json), &samples, &count, &error) != PLINKWELL_OK) {
 *     fprintf(stderr, "%s\n", error); plinkwell_free(error);
 *   }
 *
 * The contract is that of plinkwell.hpp: 32-bit float samples at 48000 Hz (a render is mono,
 * normalised to a peak of 0.73; a mix is one or two channels, interleaved left, right);
 * the same recipe renders the same bits everywhere; no global state, so calls on different
 * buffers may run on different threads at once; nothing throws or aborts on bad input.
 *
 * Errors are values: every call returns a plinkwell_status. When `error` is not NULL, a
 * failing call stores a new NUL-terminated message there (free it with plinkwell_free) and a
 * successful one stores NULL. Outputs are written only on success, except that
 * PLINKWELL_BUFFER_TOO_SMALL stores the needed length in the count.
 *
 * Memory: "_alloc" calls return buffers allocated by the library; release each with
 * plinkwell_free, never with another allocator's free. The others write into the caller's
 * buffer. Text arguments are UTF-8 with an explicit length and need no terminator.
 */
#ifndef PLINKWELL_C_H
#define PLINKWELL_C_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define PLINKWELL_C_API __attribute__((visibility("default")))
#else
#define PLINKWELL_C_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef enum plinkwell_status {
  PLINKWELL_OK = 0,
  PLINKWELL_INVALID_ARGUMENT = 1, /* a NULL pointer, a setting outside its list */
  PLINKWELL_INVALID_INPUT = 2,    /* the JSON text is not a valid recipe or project */
  PLINKWELL_BUFFER_TOO_SMALL = 3, /* the needed length is stored in the count */
  PLINKWELL_OUT_OF_MEMORY = 4,
  PLINKWELL_UNSUPPORTED = 5 /* this build lacks a feature */
} plinkwell_status;

/* The one internal sample rate. */
#define PLINKWELL_SAMPLE_RATE 48000

/* "major.minor.patch" of the linked library; a static string. */
PLINKWELL_C_API const char* plinkwell_version(void);
/* The recipe format and sound version of the linked library (see plinkwell.hpp). */
PLINKWELL_C_API int plinkwell_recipe_format(void);
PLINKWELL_C_API int plinkwell_sound_version(void);

/* Renders recipe JSON into the caller's buffer of `capacity` floats. `count` receives the
 * number of samples (on PLINKWELL_BUFFER_TOO_SMALL: the capacity needed; `samples` may then
 * be NULL, so a call with capacity 0 asks for the length). */
PLINKWELL_C_API plinkwell_status plinkwell_render(const char* recipe_json, size_t json_length, float* samples,
                                                  size_t capacity, size_t* count, char** error);

/* Renders recipe JSON into a new buffer of `*count` floats. */
PLINKWELL_C_API plinkwell_status plinkwell_render_alloc(const char* recipe_json, size_t json_length, float** samples,
                                                        size_t* count, char** error);

/* Mixes a project file's layers as the studio does into the caller's buffer of `capacity`
 * floats: `*frames` frames of `*channels` interleaved floats (2 for a "stereo" project, 1 for
 * a "mono" one). On PLINKWELL_BUFFER_TOO_SMALL `frames` and `channels` are stored, so the
 * capacity needed is their product; a call with capacity 0 asks for it. A project the studio
 * refuses gives PLINKWELL_INVALID_INPUT with the studio's line, e.g. "Could not open the
 * project. Unsupported project format.". */
PLINKWELL_C_API plinkwell_status plinkwell_mix(const char* project_json, size_t json_length, float* samples,
                                               size_t capacity, size_t* frames, int* channels, char** error);

/* The same mix into a new buffer of `*frames` frames of `*channels` interleaved floats. */
PLINKWELL_C_API plinkwell_status plinkwell_mix_alloc(const char* project_json, size_t json_length, float** samples,
                                                     size_t* frames, int* channels, char** error);

/* Project JSON straight to the WAV file bytes of its mix at `rate` and `depth`. */
PLINKWELL_C_API plinkwell_status plinkwell_mix_wav_alloc(const char* project_json, size_t json_length, int rate,
                                                         int depth, uint8_t** bytes, size_t* size, char** error);

/* WAV file bytes of `frames` frames of `channels` (1 or 2) interleaved 48000 Hz floats,
 * resampled to `rate` (8000, 11025, 22050, 32000, 44100, 48000, 96000) and written at
 * `depth` (8, 16, 24 PCM or 32 float); a new buffer of `*size` bytes. */
PLINKWELL_C_API plinkwell_status plinkwell_wav_alloc(const float* samples, size_t frames, int channels, int rate,
                                                     int depth, uint8_t** bytes, size_t* size, char** error);

/* Recipe JSON straight to WAV file bytes at `rate` and `depth`. */
PLINKWELL_C_API plinkwell_status plinkwell_render_wav_alloc(const char* recipe_json, size_t json_length, int rate,
                                                            int depth, uint8_t** bytes, size_t* size, char** error);

/* Releases a buffer or message from this library; NULL is ignored. */
PLINKWELL_C_API void plinkwell_free(void* pointer);

#ifdef __cplusplus
}
#endif

#endif
