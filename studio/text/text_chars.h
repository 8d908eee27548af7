// Code-point level helpers for typed text: decoding, trimming, case and the few width rules
// the text panel relies on. Typed text reaches the parsers already NFKC-normalised.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plinkwell {

/// Decodes UTF-8; every byte that does not start a valid, shortest-form sequence becomes
/// U+FFFD, so no input can stop a parser.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);

/// The white space of the page's String.prototype.trim and of \s in its patterns.
bool isJsSpace(char32_t c);
/// [A-Za-z0-9_]: the word characters that \b separates.
bool isWordChar(char32_t c);
bool isAsciiLetter(char32_t c);
bool isAsciiDigit(char32_t c);

std::u32string_view trimmed(std::u32string_view text);

/// Simple lower case for the scripts whose letters have case (Latin, Greek, Cyrillic); every
/// other character is kept. One code point in, one out, so positions stay put.
char32_t lowerChar(char32_t c);
std::u32string lowered(std::u32string_view text);

/// The lookup key of a typed name: lower case, dashes as spaces, runs of white space as one
/// space, none at either end, and no closing marks (as `isClosingMark` says) at the end.
std::u32string lookupKey(std::u32string_view text, bool (*isClosingMark)(char32_t));

/// Length as the page counts it (UTF-16 code units): its field limits are counted that way.
size_t utf16Length(std::u32string_view text);

/// The part of NFKC that the parsers meet in their own stored readings and in careless
/// callers: "…" becomes "...", full-width ASCII becomes ASCII, the ideographic space a space.
/// Idempotent on text that is already NFKC-normalised.
std::u32string foldStored(std::u32string_view text);

/// Text as it enters every parser: decoded, folded, trimmed.
std::u32string typedText(std::string_view raw);

}  // namespace plinkwell
