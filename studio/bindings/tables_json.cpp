/*
 * Collects the engine's fixed lists, from kinds and voices to export settings and roles, into one
 * JSON object for the page. tablesJson is the only way in: its first call runs buildTables and
 * keeps the text, and later calls return that same string. Arrays follow the order of the engine's
 * lists, and names go through label, which writes both languages.
 */
#include "tables_json.h"

#include <nlohmann/json.hpp>

#include "engine/broad_set.h"
#include "engine/engine_menus.h"
#include "engine/kinds.h"
#include "engine/numbers.h"
#include "engine/pattern_bank.h"
#include "engine/variations.h"
#include "engine/voices.h"
#include "engine/wav/export_settings.h"
#include "layers/layer_roles.h"
#include "reference/family.h"

namespace plinkwell {
namespace {

using oj = nlohmann::ordered_json;

oj label(const Label& l) {
  oj j;
  j["en"] = std::string(l.en);
  j["ja"] = std::string(l.ja);
  return j;
}

// Indexed by the numeric value of Group, so the order must match that enum: value 1 gives
// "motion". A new group needs an entry here and a higher count in the groups loop of buildTables.
constexpr const char* groupKeys[] = {"uiAlerts", "motion", "pickupsWins", "impactChange"};

oj buildTables() {
  oj t;
  t["sampleRate"] = rate;
  t["kinds"] = oj::array();
  for (const Kind& k : kinds()) {
    oj row;
    row["key"] = std::string(k.key);
    row["label"] = label(k.label);
    row["group"] = groupKeys[static_cast<int>(k.group)];
    row["hz"] = k.hz;
    row["length"] = k.length;
    // A kind without a base gets null, not an empty string.
    row["base"] = k.base.empty() ? oj() : oj(std::string(k.base));
    t["kinds"].push_back(row);
  }
  t["groups"] = oj::array();
  // Writes the same keys that the kinds carry in "group", so the two can be joined: g = 2 gives
  // "pickupsWins" with the label of group 2.
  for (int g = 0; g < 4; ++g) {
    oj row;
    row["key"] = groupKeys[g];
    row["label"] = label(groupLabel(static_cast<Group>(g)));
    t["groups"].push_back(row);
  }
  t["voices"] = oj::array();
  for (const Voice& v : voices()) {
    oj row;
    row["key"] = std::string(v.key);
    row["label"] = label(v.label);
    row["hint"] = label(v.hint);
    t["voices"].push_back(row);
  }
  t["engineGroups"] = oj::array();
  for (const EngineGroup& g : engineGroups()) {
    oj row;
    row["label"] = label(g.label);
    row["members"] = oj::array();
    for (std::string_view m : g.members) row["members"].push_back(std::string(m));
    t["engineGroups"].push_back(row);
  }
  // Keyed by voice rather than listed, so a second entry for the same voice would replace the
  // first.
  t["engineParam"] = oj::object();
  for (const EngineParam& p : engineParams()) {
    oj row;
    row["duty"] = label(p.duty);
    row["ratio"] = label(p.ratio);
    t["engineParam"][std::string(p.voice)] = row;
  }
  t["patterns"] = oj::object();
  for (const BankRow& row : bank()) {
    oj list = oj::array();
    for (const Pattern& pattern : row.patterns) {
      // Events, overlapping and longPause are worked out from the pattern by patternTraits, so
      // they follow any edit to the bank.
      const PatternTraits traits = patternTraits(pattern);
      oj info;
      info["name"] = label(pattern.name);
      info["events"] = traits.events;
      info["overlapping"] = traits.overlapping;
      info["longPause"] = traits.longPause;
      list.push_back(info);
    }
    t["patterns"][std::string(row.kind)] = list;
  }
  t["pools"] = oj::array();
  for (const auto& triple : pools()) {
    oj row = oj::array();
    for (std::string_view v : triple) row.push_back(std::string(v));
    t["pools"].push_back(row);
  }
  t["exportRates"] = exportRates;
  t["exportDepths"] = exportDepths;
  // The library turns a braced list of string-keyed pairs into an object, here {"rate": ...,
  // "depth": ...}.
  t["exportDefaults"] = {{"rate", defaultExportSettings.rate}, {"depth", defaultExportSettings.depth}};
  t["wideLabels"] = oj::array();
  for (const Label& l : wideVariationLabels()) t["wideLabels"].push_back(label(l));
  t["nearLabels"] = oj::array();
  for (const Label& l : nearVariationLabels()) t["nearLabels"].push_back(label(l));
  // The roles that log lines name: the matched set's eight members and the random
  // compositions' nine layer roles.
  t["roles"] = oj::array();
  for (const FamilyMember& m : familyMembers())
    t["roles"].push_back({{"key", std::string(m.key)}, {"label", label(m.name)}});
  t["layerRoles"] = oj::array();
  for (const LayerRole& r : layerRoles())
    t["layerRoles"].push_back({{"key", std::string(r.key)}, {"label", label(r.label)}});
  return t;
}

}  // namespace

const std::string& tablesJson() {
  // A function-local static is initialised once, even with several threads, and lives until the
  // program ends, so the returned reference stays valid. Changes to the source lists after the
  // first call do not show in the text.
  static const std::string text = buildTables().dump();
  return text;
}

}  // namespace plinkwell
