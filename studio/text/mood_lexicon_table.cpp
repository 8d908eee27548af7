// `moodLex` and `moodSynonyms`, in table order.
#include "text/mood.h"

namespace plinkwell {

// Holds the vocabulary of the moods: what each is called, how it colours a sound and which words
// point to it. The id is the key that ties everything together; the recipe and neighbour tables,
// the synonyms and the tags of a MoodSet all refer to a mood by that string. moodCandidates takes
// labels from these rows through findMood, and moodPatch averages their shifts. The rows are built
// on the first call and then stay unchanged, so spans and pointers into them remain valid while
// the program runs.
std::span<const Mood> moodLex() {
  // Rows are filled by position: id, label, shift, English words, Japanese words. The four shift
  // numbers are tone, drive, tail and noise, and moodPatch scales two of them: warm on its own
  // moves the filter by 0.55 * -1150 = -632.5 and the echo by 0.45 * 5 = 2.25 before rounding.
  // Japanese entries are often stems, so that 悲し is found in both 悲しい and 悲しく. An id need not be
  // among its own words: "soft" is listed under calm, while the row with the id soft has "rounded"
  // and "mellow".
  static const std::vector<Mood> rows{
      {"warm", {"Warm / cozy", "温かい"}, {-1150, -9, 5, 0},
       {"warm", "cozy", "cosy", "comforting", "tender", "soft-edged", "reassuring"},
       {"温か", "暖か", "ぬくもり", "人懐っこ", "ほっこり", "柔らか", "やわらか"}},
      {"cold", {"Cold / icy", "冷たい"}, {1150, 0, 6, 0},
       {"cold", "icy", "frosty", "frozen", "clinical", "sterile", "glacial"},
       {"冷た", "冷ややか", "ひんやり", "氷", "凍て", "無機質"}},
      {"airy", {"Airy / transparent", "透明・浮遊感"}, {950, -10, 7, 0},
       {"airy", "transparent", "clear", "delicate", "weightless", "floating", "breathy"},
       {"透明感", "澄ん", "透き通", "空気感", "浮遊", "ふわふわ", "繊細"}},
      {"gritty", {"Gritty / rough", "ざらつき・荒い"}, {-550, 15, 0, 10},
       {"gritty", "rough", "crunchy", "distorted", "raspy", "fuzzy", "raw", "lo-fi"},
       {"荒々", "粗い", "荒い", "ざらつ", "ザラザラ", "ざらざら", "歪ん", "くぐも"}},
      {"metallic", {"Metallic / hard", "硬質・金属的"}, {1300, 9, 4, 0},
       {"metallic", "steely", "chrome", "hard-edged", "iron-like", "tinny"},
       {"金属的", "金属質", "硬質", "鋼", "メタリック"}},
      {"comic", {"Comic / goofy", "コミカル"}, {950, 0, 0, 2},
       {"comic", "comical", "funny", "goofy", "silly", "cartoonish", "wacky"},
       {"コミカル", "滑稽", "おどけ", "間抜け", "ふざけ", "ひょうきん"}},
      {"dark", {"Dark / gloomy", "暗い・陰り"}, {-2050, 3, 6, 1},
       {"dark", "gloomy", "somber", "sombre", "bleak", "shadowy", "brooding"},
       {"暗い", "薄暗", "陰気", "退廃", "ダーク", "ダウナー", "沈んだ"}},
      {"solemn", {"Solemn / ceremonial", "厳か・荘厳"}, {-850, -5, 8, 0},
       {"solemn", "sacred", "ceremonial", "ritual", "dignified", "regal", "reverent"},
       {"厳か", "荘厳", "神聖", "儀式", "威厳", "凛と"}},
      {"urgent", {"Urgent / frantic", "切迫・焦り"}, {1350, 7, 0, 3},
       {"urgent", "frantic", "hectic", "desperate", "pressing", "impatient", "hurried"},
       {"切迫", "焦り", "せかせか", "差し迫", "慌ただし", "焦燥"}},
      {"soft", {"Rounded / mellow", "丸い・なめらか"}, {-1650, -10, 3, 0},
       {"rounded", "mellow", "smooth", "velvety", "muted", "silky", "round-edged"},
       {"丸み", "まろやか", "ソフト", "なめらか", "角の取れ", "角がない"}},
      {"wide", {"Spacious / expansive", "広がり・開放感"}, {350, -4, 11, 0},
       {"spacious", "expansive", "vast", "open", "cosmic", "spacey", "wide"},
       {"広が", "開放感", "遠大", "宇宙的", "見晴ら", "広大"}},
      {"minimal", {"Simple / restrained", "素朴・控えめ"}, {-350, -9, 0, 0},
       {"simple", "minimal", "minimalist", "plain", "understated", "restrained", "sparse"},
       {"素朴", "簡素", "ミニマル", "淡々", "飾り気", "シンプル", "控えめ"}},
      {"uneasy", {"Uneasy", "不穏"}, {-1150, 6, 0, 0},
       {"uneasy", "unsettling", "anxious", "tense", "tension", "ominous", "dread", "restless"},
       {"不穏", "不安", "緊迫", "緊張", "そわそわ"}},
      {"nostalgic", {"Nostalgic", "懐かしい"}, {-500, 5, 2, 4},
       {"nostalgic", "nostalgia", "retro", "old-school", "old school", "vintage", "8-bit", "8 bit"},
       {"懐かし", "ノスタルジ", "レトロ", "昔のゲーム"}},
      {"cute", {"Cute / playful", "かわいい・軽やか"}, {1350, -6, 0, 0},
       {"cute", "playful", "bouncy", "whimsical", "adorable", "cheery"},
       {"かわい", "可愛", "愛らし", "軽やか", "おちゃめ", "ポップ"}},
      {"calm", {"Calm / gentle", "静か・穏やか"}, {-1350, -8, 8, 0},
       {"calm", "peaceful", "serene", "soothing", "gentle", "quiet", "relaxed", "soft"},
       {"静か", "穏やか", "落ち着", "安ら", "癒や", "癒し", "やさし", "優し"}},
      {"mystery", {"Mysterious", "神秘的"}, {-700, -3, 9, 0},
       {"mysterious", "mystery", "dreamy", "ethereal", "magical", "haunting", "secretive"},
       {"神秘", "幻想", "ミステリアス", "謎め", "不思議"}},
      {"heroic", {"Heroic", "勇ましい"}, {550, 2, 4, 0},
       {"heroic", "epic", "majestic", "triumphant", "victorious", "grand", "bold"},
       {"勇まし", "勇壮", "英雄", "壮大", "堂々", "勝利"}},
      {"upbeat", {"Energetic", "元気・軽快"}, {1900, 4, 0, 3},
       {"energetic", "upbeat", "fast", "excited", "exciting", "punchy", "lively", "dynamic"},
       {"元気", "軽快", "疾走", "勢い", "スピード感", "活発", "高揚"}},
      {"wistful", {"Wistful", "切ない"}, {-850, -3, 6, 0},
       {"sad", "wistful", "melancholy", "melancholic", "lonely", "sorrowful", "bittersweet"},
       {"切な", "寂し", "さみし", "悲し", "哀愁", "物悲し"}},
      {"spooky", {"Spooky", "怖い・不気味"}, {-1850, 8, 10, 8},
       {"scary", "spooky", "eerie", "creepy", "horror", "terrifying", "creeping", "haunted"},
       {"怖い", "怖さ", "怖く", "恐ろし", "ホラー", "おどろおどろ", "怪しげ", "不気味"}},
      {"bright", {"Bright / sparkling", "明るい・きらめく"}, {2350, -3, 3, 0},
       {"bright", "sparkly", "sparkling", "shiny", "shimmering", "joyful", "hopeful", "sunny", "glittery"},
       {"明る", "きらき", "きらめ", "キラキ", "キラめ", "華やか", "晴れやか", "希望"}},
      {"heavy", {"Heavy", "重厚"}, {-1450, 12, 1, 4},
       {"heavy", "weighty", "powerful", "massive", "thick", "bass-heavy", "bass heavy"},
       {"重厚", "重た", "重い", "どっしり", "迫力", "力強"}},
      {"future", {"Sci-fi / mechanical", "近未来・機械的"}, {1650, 8, 3, 5},
       {"futuristic", "sci-fi", "sci fi", "cyber", "cyberpunk", "robotic", "digital", "mechanical", "alien"},
       // "SF" is matched in any case.
       {"近未来", "未来的", "サイバー", "サイファイ", "SF", "デジタル", "機械的"}},
  };
  return rows;
}

// Compares the id exactly, including case, and looks at neither labels nor words: "soft" finds the
// row labelled "Rounded / mellow", while "Soft" and "cosy" find nothing. The pointer refers to the
// shared table, so callers must not free it.
const Mood* findMood(std::string_view id) {
  for (const Mood& m : moodLex()) {
    if (m.id == id) return &m;
  }
  // Callers rely on null for an unknown id: moodPatch leaves that tag out of its average, and
  // moodCandidates shows the tag itself in place of a label.
  return nullptr;
}

// Carries words only, so a row here needs an id that moodLex also has; otherwise findMood gives no
// label and no shift for it. "chiptune" leads to nostalgic through this table alone, "retro"
// through moodLex alone. Some words stand in both, such as "old-school" and "sci fi", so removing
// one from a mood means looking in both places.
std::span<const MoodSynonyms> moodSynonyms() {
  // Entries can contain a word of another mood: 落ち着かない under uneasy includes 落ち着, which moodLex
  // lists under calm, so a text with the longer word contains both. Check both tables for such
  // overlaps before adding a short stem.
  static const std::vector<MoodSynonyms> rows{
      {"uneasy", {"disquieting", "suspenseful", "nervous", "foreboding", "apprehensive", "on edge"},
       {"心細", "ざわつ", "落ち着かない", "怪しい", "嫌な予感"}},
      {"nostalgic", {"throwback", "old-school", "old school", "retro game", "arcade-like", "chip tune", "chiptune"},
       {"懐古", "古めかし", "ファミコン", "8ビット", "昔っぽ", "ノスタルジック", "昭和"}},
      {"cute", {"sweet", "charming", "dainty", "lively little", "lovable"},
       {"愛嬌", "ちょこまか", "小動物", "ぴょこぴょこ", "ころころ"}},
      {"calm", {"tranquil", "meditative", "still", "unhurried", "restful"},
       {"のんびり", "ゆったり", "まったり", "おだやか", "和やか", "安堵"}},
      {"mystery", {"enigmatic", "surreal", "otherworldly", "dreamlike", "arcane"},
       {"夢のよう", "夢幻", "不可思議", "幻想的", "謎めい", "まぼろし"}},
      {"heroic", {"valiant", "brave", "triumph", "adventurous", "heroic fanfare"},
       {"勇敢", "勇気", "英雄的", "冒険心", "雄大", "凛々し"}},
      {"upbeat", {"spirited", "peppy", "snappy", "zippy", "vigorous"},
       {"快活", "はつらつ", "弾ける", "ノリの良", "生き生き", "速度感"}},
      {"wistful", {"yearning", "pensive", "mournful", "forlorn", "heartbroken"},
       {"やるせな", "儚", "はかな", "郷愁", "しんみり", "物寂し"}},
      {"spooky", {"chilling", "sinister", "ghostly", "ghastly", "macabre"},
       {"ぞっと", "ゾッと", "背筋が寒", "お化け", "幽霊", "怪談"}},
      {"bright", {"radiant", "luminous", "dazzling", "glowing", "cheerful"},
       {"輝", "キラめ", "きらめ", "陽気", "眩し", "まぶし", "晴れやか"}},
      {"heavy", {"hulking", "burly", "dense", "booming", "thick-bodied"},
       {"重量感", "ずっしり", "ズッシリ", "分厚", "重々し"}},
      {"future", {"techy", "high-tech", "hi-tech", "synthetic", "sci fi", "futurism"},
       {"電子的", "人工的", "ロボット的", "SFっぽ", "ハイテク"}},
  };
  return rows;
}

}  // namespace plinkwell
