/*
 * Picks the message in both languages for the reason a text was refused.
 */
#include "text/text_messages.h"

namespace plinkwell {

Label textErrorMessage(TextError error) {
  switch (error) {
    case TextError::wordUnrecognised:
      return textMessages::wordUnrecognised;
    case TextError::sentenceHelp:
      return textMessages::sentenceHelp;
    case TextError::sentenceLimit:
      return textMessages::sentenceLimit;
    case TextError::sentenceDurationLimit:
      return textMessages::sentenceDurationLimit;
    case TextError::moodUnrecognised:
      return textMessages::moodUnrecognised;
  }
  // Reached only by a value outside the enumerators, which still gets a usable message.
  return textMessages::sentenceHelp;
}

}  // namespace plinkwell
