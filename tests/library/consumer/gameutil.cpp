// A game's own helper library that reads its settings with nlohmann, exceptions on, as most
// games use it: bad text and wrong types are thrown and caught.
#include "gameutil.h"

#include <nlohmann/json.hpp>

std::string settingsProblem(std::string_view text) {
  try {
    const nlohmann::ordered_json settings = nlohmann::ordered_json::parse(text);
    return "volume " + std::to_string(settings.at("volume").get<double>());
  } catch (const nlohmann::ordered_json::parse_error&) {
    return "parse_error";
  } catch (const nlohmann::ordered_json::type_error&) {
    return "type_error";
  } catch (const nlohmann::ordered_json::out_of_range&) {
    return "out_of_range";
  }
}
