// The purposes table: key, labels, group, base frequency (Hz), length (s), base purpose.
#include <array>

#include "engine/kinds.h"

namespace plinkwell {
namespace {

using enum Group;

// The first eight rows have an empty base; every later row names another row's key there. That
// base may itself be derived: gameOver borrows from cancel, which borrows from select. A key must
// stay unique, since findKind() returns the first match. The fixed size of 30 rejects an extra row
// at compile time, but a missing one would leave an entry with an empty key at the end.
constexpr std::array<Kind, 30> table{{
    {"jump", {"Jump", "ジャンプ"}, motion, 235, 0.36, ""},
    {"boom", {"Explosion", "爆発"}, impactChange, 92, 0.72, ""},
    {"power", {"Power-up", "パワーアップ"}, pickupsWins, 390, 0.57, ""},
    {"coin", {"Coin / Pickup", "コイン・取得"}, pickupsWins, 640, 0.23, ""},
    {"hit", {"Hit / Damage", "ヒット・被弾"}, impactChange, 150, 0.21, ""},
    {"select", {"Confirm / Select", "決定・選択"}, uiAlerts, 520, 0.13, ""},
    {"alert", {"Warning / Alarm", "警告・アラーム"}, uiAlerts, 410, 0.66, ""},
    {"glitch", {"Glitch / Failure", "グリッチ・故障"}, impactChange, 340, 0.48, ""},
    {"gameOver", {"Game Over", "ゲームオーバー"}, uiAlerts, 330, 0.83, "cancel"},
    {"extraLife", {"Extra Life", "残機アップ"}, pickupsWins, 540, 0.53, "power"},
    {"doorMech", {"Door & Shutter", "扉・シャッター"}, motion, 170, 0.7, "glitch"},
    {"pageTurn", {"Page Turn & Paper", "ページ送り・紙"}, uiAlerts, 460, 0.25, "select"},
    {"radioRx", {"Radio Reception", "通信受信"}, uiAlerts, 555, 0.45, "alert"},
    {"waterSplash", {"Droplet & Splash", "水滴・水しぶき"}, impactChange, 335, 0.34, "jump"},
    {"cursor", {"Cursor Move", "カーソル移動"}, uiAlerts, 620, 0.10, "select"},
    {"cancel", {"Cancel", "キャンセル"}, uiAlerts, 470, 0.18, "select"},
    {"error", {"Error", "エラー"}, uiAlerts, 282, 0.30, "alert"},
    {"countdown", {"Countdown", "カウントダウン"}, uiAlerts, 530, 0.95, "alert"},
    {"unlock", {"Unlock", "開錠・解除"}, pickupsWins, 425, 0.44, "coin"},
    {"heal", {"Heal", "回復"}, pickupsWins, 470, 0.56, "power"},
    {"rare", {"Rare Pickup", "レア取得"}, pickupsWins, 680, 0.57, "coin"},
    {"clear", {"Stage Clear", "ステージクリア"}, pickupsWins, 392, 0.85, "power"},
    {"puzzle", {"Puzzle Match", "パズル一致"}, pickupsWins, 450, 0.34, "select"},
    {"dash", {"Dash", "ダッシュ"}, motion, 268, 0.24, "jump"},
    {"fall", {"Fall / Landing", "落下・着地"}, motion, 276, 0.49, "jump"},
    {"teleport", {"Warp", "ワープ"}, motion, 445, 0.56, "jump"},
    {"charge", {"Charge", "チャージ"}, motion, 245, 0.94, "power"},
    {"shield", {"Deploy Shield", "シールド展開"}, impactChange, 384, 0.58, "power"},
    {"block", {"Block / Deflect", "防御・弾き"}, impactChange, 350, 0.22, "hit"},
    {"motor", {"Motor Start / Stop", "機械の始動・停止"}, motion, 142, 0.85, "glitch"},
}};

// Indexed by the value of Group, so the order must follow the enumerators: motion is 1 and gives
// "Motion".
constexpr std::array<Label, 4> groupLabels{{
    {"UI & Alerts", "UI・通知"},
    {"Motion", "動き"},
    {"Pickups & Wins", "獲得・達成"},
    {"Impact & Change", "打撃・変化"},
}};

}  // namespace

// The view points at static data and stays valid for the whole run.
std::span<const Kind> kinds() { return table; }

Label groupLabel(Group group) { return groupLabels[static_cast<size_t>(group)]; }

// Compares keys exactly, case included, in a linear scan. The pointer leads into the table itself,
// so callers may keep it and must not free it.
const Kind* findKind(std::string_view key) {
  for (const Kind& k : table)
    if (k.key == key) return &k;
  return nullptr;
}

// Goes one step only: gameOver gives "cancel", not "select", while jump, with no base, gives
// "jump".
std::string_view bodyOf(const Kind& kind) { return kind.base.empty() ? kind.key : kind.base; }

}  // namespace plinkwell
