// The export types the Save As dialog accepts, in the order the studio exports them.
#include "save_filter_table.h"

namespace plinkwell {

const std::array<SaveFilter, 3> kSaveFilters = {{
    {".wav", "WAV audio (*.wav)"},
    {".zip", "ZIP archive (*.zip)"},
    {".json", "Layer arrangement (*.json)"},
}};

}  // namespace plinkwell
