// The number settings of the layer studio with the ranges a project file is read with. A
// missing or mistyped value (text holding digits included) takes the fresh layer's value.
#include "state/packet/studio_record.h"

namespace plinkwell {

const SettingField layerFields[3] = {
    {{.name = "offset", .lo = 0, .hi = 5000, .absent = Absent::fallback, .fallback = 0, .mistyped = Mistyped::asAbsent},
     true},
    {{.name = "db", .lo = -60, .hi = 6, .absent = Absent::fallback, .fallback = -6, .mistyped = Mistyped::asAbsent}},
    {{.name = "pan", .lo = -100, .hi = 100, .absent = Absent::fallback, .fallback = 0, .mistyped = Mistyped::asAbsent}},
};

const SettingField studioGainField{
    {.name = "gain", .lo = -30, .hi = 12, .absent = Absent::fallback, .fallback = 0, .mistyped = Mistyped::asAbsent}};

const SettingField mixGainField{{.name = "gainDb",
                                 .lo = -60,
                                 .hi = 120,
                                 .absent = Absent::fallback,
                                 .fallback = 0,
                                 .mistyped = Mistyped::asAbsent}};

}  // namespace plinkwell
