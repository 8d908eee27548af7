// How far a group's computed gestures stretch the pitch anchors.
#include "engine/patterns/bank_tables.h"

namespace plinkwell {

double motionVariant(Group group) {
  switch (group) {
    case Group::uiAlerts:
      return 0.80;
    case Group::motion:
      return 1.13;
    case Group::impactChange:
      return 1.04;
    case Group::pickupsWins:
      return 0.92;
  }
  return 1;
}

}  // namespace plinkwell
