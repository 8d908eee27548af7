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
 * buffers may run on different threads at once; nothing throws or aborts on bad input (sizes
 * are checked before anything is allocated; only running out of memory for a result of a
 * valid size ends the program, as in C++).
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

/* Recipe JSON is read as plinkwell::Recipe::fromJson reads it (plinkwell.hpp and
 * docs/recipe-format.md list what is refused, clamped, filled in and ignored: a pitch of 1e308
 * renders as 30, a filter of 1e9 as 18000); plinkwell_check_recipe lists what a text had
 * clamped or ignored. Project JSON is read as the studio opens it (the same documents). */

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
 * `depth` (8, 16, 24 PCM or 32 float); a new buffer of `*size` bytes. PCM depths clamp each
 * sample to -1..1 and write a NaN as 0 (silence; through the resampler a NaN also silences
 * the output samples whose filter reaches it); 32-bit float writes the values as they come
 * out of the resampler, NaN and infinities included. A frame count whose file would pass
 * RIFF's 4 GiB limit is refused (PLINKWELL_INVALID_ARGUMENT) before anything is allocated or
 * read. */
PLINKWELL_C_API plinkwell_status plinkwell_wav_alloc(const float* samples, size_t frames, int channels, int rate,
                                                     int depth, uint8_t** bytes, size_t* size, char** error);

/* EBU R128 / ITU-R BS.1770 figures of a sound at 48000 Hz; a level without value (silence)
 * is -INFINITY. */
typedef struct plinkwell_loudness {
  double integrated_lufs;     /* programme loudness, gated */
  double momentary_max_lufs;  /* loudest 400 ms window */
  double short_term_max_lufs; /* loudest 3 s window */
  double true_peak_dbtp;      /* peak of the 4x oversampled signal */
  double sample_peak_dbfs;
  double range_lu; /* loudness range (EBU Tech 3342) */
  int padded;      /* 1: shorter than 400 ms, measured as followed by silence to 400 ms */
} plinkwell_loudness;

/* The loudness of `frames` frames of `channels` (1 or 2) interleaved 48000 Hz floats. One
 * channel counts as played from both speakers, as engines play mono effects. */
PLINKWELL_C_API plinkwell_status plinkwell_measure_loudness(const float* samples, size_t frames, int channels,
                                                            plinkwell_loudness* out, char** error);

/* A project's mix with Finish's loudness level: the gain that brings its integrated loudness
 * to `target_lufs` (the studio offers -23, -18, -16, -14), held so the true peak stays at or
 * below -1 dBTP; a new buffer as plinkwell_mix_alloc gives. */
PLINKWELL_C_API plinkwell_status plinkwell_mix_loudness_alloc(const char* project_json, size_t json_length,
                                                              double target_lufs, float** samples, size_t* frames,
                                                              int* channels, char** error);

/* Recipe JSON straight to WAV file bytes at `rate` and `depth`. */
PLINKWELL_C_API plinkwell_status plinkwell_render_wav_alloc(const char* recipe_json, size_t json_length, int rate,
                                                            int depth, uint8_t** bytes, size_t* size, char** error);

/* Mixes with Finish's final level applied to the whole mix, as plinkwell.hpp's MixFinish:
 * `gain_db` is clamped from -60 dB up to the gain that puts the peak at -0.1 dBFS (a gain that
 * is no finite number leaves the level at 0 dB); with `normalize` not 0, the gain that brings
 * the peak to -1 dBFS is used instead of `gain_db`. A mix where nothing is audible (no layers,
 * every layer muted or silent) gives PLINKWELL_INVALID_INPUT with "Nothing is audible in this
 * mix. Check mute and solo.". Otherwise as plinkwell_mix, plinkwell_mix_alloc and
 * plinkwell_mix_wav_alloc. */
PLINKWELL_C_API plinkwell_status plinkwell_mix_finished(const char* project_json, size_t json_length, double gain_db,
                                                        int normalize, float* samples, size_t capacity, size_t* frames,
                                                        int* channels, char** error);
PLINKWELL_C_API plinkwell_status plinkwell_mix_finished_alloc(const char* project_json, size_t json_length,
                                                              double gain_db, int normalize, float** samples,
                                                              size_t* frames, int* channels, char** error);
PLINKWELL_C_API plinkwell_status plinkwell_mix_finished_wav_alloc(const char* project_json, size_t json_length,
                                                                  double gain_db, int normalize, int rate, int depth,
                                                                  uint8_t** bytes, size_t* size, char** error);

/* A new recipe's JSON text (NUL-terminated, `*json_length` bytes before the NUL; free it with
 * plinkwell_free), deterministic in the arguments: purpose key `kind` and voice key `voice`
 * (NUL-terminated), `pattern` 1..12 of the purpose's pattern bank or 0 for the purpose's own
 * generator, `seed`, `pitch` in semitones (-30..30) and `length_percent` of the purpose's
 * length (50..200). An unknown key or a value out of range gives PLINKWELL_INVALID_ARGUMENT
 * with a message naming it. `json_length` may be NULL. */
PLINKWELL_C_API plinkwell_status plinkwell_generate(const char* kind, const char* voice, int pattern, uint32_t seed,
                                                    double pitch, double length_percent, char** recipe_json,
                                                    size_t* json_length, char** error);

/* The 30 purpose keys and the 30 voice keys in the studio's table order ("jump", "pulse"):
 * static strings; NULL for an index past the end. */
PLINKWELL_C_API size_t plinkwell_purpose_count(void);
PLINKWELL_C_API const char* plinkwell_purpose_key(size_t index);
PLINKWELL_C_API size_t plinkwell_voice_count(void);
PLINKWELL_C_API const char* plinkwell_voice_key(size_t index);
/* The English name of pattern 1..12 of a purpose (NUL-terminated key); a static string, NULL
 * for an unknown purpose or number. */
PLINKWELL_C_API const char* plinkwell_pattern_name(const char* kind, int pattern);

/* Reads recipe (or project) JSON as plinkwell_render (plinkwell_mix) does, without rendering,
 * and reports what the reader did not take as given: `*warnings` receives a new text of one
 * line per warning, lines separated by '\n', each naming its field ("fx.reverb: unknown
 * member, ignored", "n: given more than once; the last value is used", "pitch: 1e+308 is
 * outside -30 to 30; 30 is used"), or NULL when there is none. A refused text gives
 * PLINKWELL_INVALID_INPUT as the render would. A strict caller refuses text with warnings. */
PLINKWELL_C_API plinkwell_status plinkwell_check_recipe(const char* recipe_json, size_t json_length, char** warnings,
                                                        char** error);
PLINKWELL_C_API plinkwell_status plinkwell_check_project(const char* project_json, size_t json_length, char** warnings,
                                                         char** error);

/* A short English text for a status, e.g. "the buffer is too small"; a static string, never
 * NULL ("unknown status" for a value outside the enumeration). Takes an int, so that any
 * value a caller holds is a valid argument. */
PLINKWELL_C_API const char* plinkwell_status_text(int status);

/* Releases a buffer or message from this library; NULL is ignored. */
PLINKWELL_C_API void plinkwell_free(void* pointer);

#ifdef __cplusplus
}
#endif

#endif
