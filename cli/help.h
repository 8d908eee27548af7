// The texts of plinkwell-cli --help: an opening, each command's own usage (also what
// "plinkwell-cli COMMAND --help" prints) and the closing notes.
#pragma once

namespace plinkwell::cli {

// Supplies the command line's help as constant strings; nothing here is computed. The opening ends
// with its "Usage:" line, each usage block starts indented and ends with a line break, and the
// closing begins with an empty line, so the pieces can be printed one after another without
// separators. Being inline constexpr, the strings can sit in a header that several sources
// include. They are raw literals: quotes and line breaks count as typed, and a closing parenthesis
// directly followed by a double quote would end the text early.
inline constexpr const char* helpOpening = R"(plinkwell-cli: retro sound effects from the command line

Usage:
)";

namespace usage {

// N counts from 1, while seed mod 12 gives 0 to 11. For a derived purpose, seeds 12 apart
// therefore choose the same pattern: 1 and 13 both give 1.
inline constexpr const char* recipe =
    R"(  plinkwell-cli recipe KIND [--voice V] [--pitch P] [--length PCT] [--seed S] [--pattern N]
      Print one recipe as JSON. Without --pattern: the purpose's own generator (derived
      purposes use pattern seed mod 12); with --pattern N (1..12): that pattern of the bank.
      Defaults: --voice pulse --pitch 0 --length 100 --seed 1.
)";

inline constexpr const char* vary = R"(  plinkwell-cli vary RECIPE --amount A --seed S --index I [--bold] [--strict]
      Print a variation of RECIPE for candidate I (0, 1, 2) with amount A (10..100 %).
      Without --bold the rhythm and pitch are kept; with --bold they change too.
)";

// The rates, depths and defaults are plain words, not built from defaultExportSettings or
// isValidExportSettings, so a change there has to be copied here by hand. The --raw form lists no
// --rate or --depth because its format is fixed: one second of one channel is 48000 * 4 = 192000
// bytes.
inline constexpr const char* render = R"(  plinkwell-cli render RECIPE -o OUT.wav [--rate R] [--depth D] [--strict]
  plinkwell-cli render RECIPE -o OUT.raw --raw [--strict]
      Write the rendered recipe as a WAV file (default 48000 Hz, 24-bit; rates 8000, 11025,
      22050, 32000, 44100, 48000, 96000; depths 8, 16, 24, 32 = float), or with --raw its
      48000 Hz samples as little-endian 32-bit floats. -o - writes to standard output.
)";

// runGenerate keeps the promise about --jobs by making the recipes in order on one thread and
// sharing out only the rendering. NN has two digits up to 99 sets and as many as SETS has from 100
// on: set 7 is set07 of 20 but set007 of 100. A pattern number is refused unless --kind names a
// purpose, and a single set shows no progress even without --quiet.
inline constexpr const char* generate =
    R"(  plinkwell-cli generate [--kind K|auto] [--voice V|auto] [--pitch P] [--length PCT]
                         [--pattern N|auto] [--count SETS] [--rate R] [--depth D] [--jobs N]
                         [--quiet] -o DIR
      Make SETS sets of three new sounds, as the studio's Generate button does (fresh seeds;
      the Auto purpose, voice rotation and pattern decks carry on from set to set), and write
      each candidate as KIND-setNN-A.wav with its recipe KIND-setNN-A.json beside it.
      Progress goes to standard error: one line updated in place on a terminal, else a
      line per set written; --quiet prints nothing but errors. --jobs N renders on N
      threads (default: every core); the files are the same whatever N is.
)";

// Only the file name reaches the output path, so a/x.json and b/x.json in one list both claim
// DIR/x.wav and stop the run. Reading everything first means such a clash is found while DIR is
// still untouched.
inline constexpr const char* renderAll =
    R"(  plinkwell-cli render-all DIR_OR_LIST -o DIR [--rate R] [--depth D] [--jobs N] [--strict]
      Render every recipe .json file in the folder DIR_OR_LIST, or every recipe file named
      on a line of the list file DIR_OR_LIST (relative paths from the list's folder), to
      DIR/NAME.wav, NAME being the recipe file's name without .json. Every recipe is read
      first: a bad one, or two that would write the same WAV, stops it before any is written.
      --jobs N renders on N threads (default: every core); the files are the same whatever
      N is. Prints nothing when it succeeds.
)";

// One block serves three commands because they take the same options. With --seed 7 the three
// sounds use seeds 7, 8 and 9. The Japanese sample word makes the encoding of this source matter:
// it has to be saved and compiled as UTF-8 to print correctly on a UTF-8 terminal.
inline constexpr const char* text = R"(  plinkwell-cli words TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR [--json]]
  plinkwell-cli sentence TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR [--json]]
  plinkwell-cli mood TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR [--json]]
      Three sounds from typed text, as the studio's text panel makes them: sound words
      ("beep beep", "ピコーン"), a short sentence of timed steps, or moods. --lang picks the
      edition's reading; --take N makes the Nth generation of the same text; --seed S
      makes the result reproducible (seeds S, S+1, S+2). The reading (plan or moods) and
      the three names go to standard error. The three recipes go to standard output as
      JSON; with -o DIR each candidate's WAV and recipe are written instead (MODE-A.wav,
      MODE-A.json, ...) and their paths printed, the recipes too with --json. Text that
      cannot be read exits 2 with the edition's message.
)";

// The three level options exclude each other. For a mix peaking at -6 dBFS, --normalize adds 5 dB,
// while --level 10 is held to 5.9 dB. For one at -20 LUFS with a true peak of -3 dBTP, --loudness
// -14 asks for 6 dB but is held to 2, ending at -18 LUFS.
inline constexpr const char* mix =
    R"(  plinkwell-cli mix PROJECT.json -o OUT.wav [--rate R] [--depth D] [--lang en|ja] [--strict]
  plinkwell-cli mix PROJECT.json -o OUT.raw --raw
  plinkwell-cli mix PROJECT.json --finish [--level DB | --normalize | --loudness LUFS] -o OUT.wav
      Render a saved layer arrangement as the studio's mix download does: stereo or mono as
      the project's format says (--raw: 48000 Hz little-endian floats, frames left, right).
      --finish renders mix M through Finish's final level: --level DB asks for a gain (held
      so the peak stays at or below -0.1 dBFS), --normalize brings the peak to -1 dBFS,
      --loudness LUFS brings the integrated loudness to LUFS (-23, -18, -16 or -14 in the
      studio; held so the true peak stays at or below -1 dBTP); the level note goes to
      standard error in the --lang edition. -o - writes to standard output.
)";

// Without --seed the layer ids are fresh on each run, so comparing two outputs of the same project
// needs a fixed seed.
inline constexpr const char* projectCheck =
    R"(  plinkwell-cli project-check PROJECT.json [--lang en|ja] [--seed S] [--strict]
      Print the project as "Save layer arrangement" writes it after "Open arrangement" read
      it (layer ids from --seed S, else fresh). A refused file prints the studio's message
      ("Could not open the project. ..." in the --lang edition) and exits 2.
)";

// Guess numbers start at 0, unlike the pattern numbers of recipe and generate. The length limit is
// inclusive: 200 characters are answered, 201 are not.
inline constexpr const char* robot = R"(  plinkwell-cli robot TEXT [--lang en|ja] [--turn N] [--seed S] [--pacing P]
      Print the mascot's guess for TEXT as JSON: the three catalogue entries of guess
      number N (0 to 19) with their names in the --lang edition and their recipes (seeds S,
      S+1, S+2; fresh without --seed), paced like the text panel (default 1). Text the
      mascot does not answer (empty, no letter or digit, over 200 characters) exits 2.
)";

// The options belong to single subcommands: --keep-pool goes with trim, the other four with pack.
// A caller of pack has to expect null, which is valid JSON but no packet.
inline constexpr const char* packet =
    R"(  plinkwell-cli packet pack FILE [--no-history] [--no-shelves] [--force] [--checkpoint]
  plinkwell-cli packet unpack FILE
  plinkwell-cli packet trim FILE [--keep-pool]
      Print the recovery packet of a work state record (pack; nothing worth saving prints
      null unless --force; --checkpoint packs as a history point does), the work state
      record of a packet (unpack), or a packet with its histories emptied and its sound
      pool pruned (trim). A bad packet exits 2 with the reason.
)";

// At 48000 Hz the 8 seconds kept are 384000 samples and the shortest range, 20 ms, is 960. Folding
// to mono is particular to this command: loudness keeps stereo apart and refuses more than two
// channels.
inline constexpr const char* analyse = R"(  plinkwell-cli analyse FILE.wav [--from MS] [--to MS] [--lang en|ja]
      Measure a reference clip as the studio does and print {"traits", "stats"} as JSON.
      The WAV may be 8/16/24/32-bit PCM or 32/64-bit float with any number of channels;
      other rates are resampled to 48000 Hz, channels folded to mono, and only the first
      8 seconds are kept. --from/--to measure a range in ms (at least 20 ms). A clip the
      studio refuses exits 2 with its message in the --lang edition.
)";

// With --seed 10 the candidates use 10, 11 and 12, whereas --layers uses 10 alone for the whole
// project.
inline constexpr const char* design =
    R"(  plinkwell-cli design --traits LIST [--variation high|mid|low] [--layers] [--seed S]
                       [--lang en|ja] [--json] -o DIR
      Design from trait labels (LIST: character=tone,reg=high,...; fields not named keep
      their defaults). Writes the three candidates as design-A/B/C.wav with their recipes
      (seeds S, S+1, S+2), or with --layers the attack, body and tail layers as the project
      file vq-retro-project.json (seed S), as the studio's "Add 3-layer sound" puts them
      into an empty studio; names in the --lang edition. Prints each written file with its
      name; --json prints the candidates' names and recipes (or the project) instead.
)";

// With --seed 10, a recipe or project gives the members 10 to 17; --traits spends 10 on the base
// recipe and gives them 11 to 18. A shared gain keeps the cues' balance: if the highest peak is -7
// dBFS, --normalize adds 6 dB to each, so a cue at -13 ends at -7.
inline constexpr const char* uiset =
    R"(  plinkwell-cli uiset RECIPE|PROJECT.json|--traits LIST [--seed S] [--rate R] [--depth D]
                      [--normalize | --level DB] [--match peak|loudness] [--lang en|ja] [--json]
                      [--strict] -o DIR [--zip]
      Build the matched UI set of eight cues (vq-ui-confirm.wav ... vq-ui-complete.wav)
      from a recipe, from a project file's mix as from mix M (each cue a mix of the
      arrangement retimed to it, in the project's format), or from trait labels as a
      reference's profile. Seeds in the studio's order: from a recipe or a project the
      members take S..S+7 (a mix member's seed is only its id); from --traits the base
      recipe takes S and the members S+1..S+8. --normalize brings the set's highest peak to
      -1 dBFS; --level applies a shared gain in dB (limited so no peak passes -0.1 dBFS).
      --match loudness first gives each member its own gain so that all eight have the same
      loudness, as loud as no member's true peak passing -1 dBTP allows (default: peak, one
      shared gain only).
      --zip also writes Vantorel_UI_SFX_Set.zip, the archive of the studio's "Download ZIP".
      Prints each written file with its cue's name; the studio's notes (what was built, the
      level, the highest peak) go to standard error in the --lang edition. --json prints
      the set's record instead: gain, peak and each member with its recipe or mix.
)";

// Counting a mono sound from both speakers doubles its energy, about 3 LU more than one speaker
// alone. A 300 ms sound gets 100 ms of silence for the measurement, but "seconds", which
// runLoudness adds, still gives the unpadded length.
inline constexpr const char* loudness = R"(  plinkwell-cli loudness FILE.wav|RECIPE|PROJECT [--lang en|ja]
      Print the loudness figures as JSON: integrated loudness, the loudest 400 ms
      (momentary) and 3 s (short-term) windows in LUFS, true and sample peak, loudness
      range in LU (EBU R128), measured at 48000 Hz. A mono sound counts as played from both
      speakers; a sound under 400 ms is measured as followed by silence up to 400 ms
      ("padded": true). A project is measured as its mix.
)";

}  // namespace usage

// The lists of purposes, voices and --strict commands are kept by hand. generate checks names with
// findKind and voiceIndex, so a name added there works without appearing here. The first language
// variable set decides alone: LANGUAGE=en with LANG=ja_JP gives English.
inline constexpr const char* helpClosing = R"(
Every command takes -h or --help (or: plinkwell-cli help COMMAND) and prints its own usage.
RECIPE (and every other input file) may be - for standard input; -o - writes to standard
output where one file is written. Results go to standard output; notes and errors go to
standard error, errors with exit status 2, one line each. Files are written whole or not at
all. --strict (render, render-all, vary, mix, project-check, uiset) refuses with exit status 2
a recipe or project file the reader would read only by ignoring or clamping something
(unknown members, members given twice, numbers out of range), naming the first; without it
such files are read as the studio reads them. Without --lang, texts of the studio follow the system's language (LANGUAGE, LC_ALL,
LC_MESSAGES, LANG: Japanese when the first one set begins with "ja", else English), as the
desktop program's first start does.

Purposes: jump boom power coin hit select alert glitch gameOver extraLife doorMech pageTurn
  radioRx waterSplash cursor cancel error countdown unlock heal rare clear puzzle dash fall
  teleport charge shield block motor
Voices: pulse fm sine metal steps noise triangle saw pluck modal additive morph hardSync pd
  lfsr grains pwm delta divider xor bitseq impulse duo fold gate fm3 formant comb reed noiseFM
)";

}  // namespace plinkwell::cli
