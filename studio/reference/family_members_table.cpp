/*
 * Holds the phrases, names, lengths and pitch offsets of the eight cues as compile-time constants
 * and hands them out as a view. Each member row points to a note array above it; these arrays live
 * as long as the program, so the views stay valid. A member is known by its row index, which also
 * selects its seed in buildFamily, so reordering rows changes which seed a cue gets.
 */
#include <array>

#include "reference/family.h"

namespace plinkwell {
namespace {

// At 0.175 s the first note ends at 70 ms and the second starts at 77 ms, leaving a short gap.
constexpr std::array<FamilyNote, 2> confirm{{{0, 0.40, 0, 2, 0.8}, {0.44, 1, 7, 10, 1}}};
constexpr std::array<FamilyNote, 2> cancel{{{0, 0.55, 4, -2, 1}, {0.58, 1, -6, -11, 0.68}}};
constexpr std::array<FamilyNote, 1> move{{{0, 0.83, 0, 0, 1}}};
constexpr std::array<FamilyNote, 3> notify{{{0, 0.26, 0, 0, 0.68}, {0.36, 0.61, 5, 5, 0.79}, {0.67, 1, 12, 14, 1}}};
constexpr std::array<FamilyNote, 1> menuOpen{{{0, 1, 0, 9, 0.74}}};
constexpr std::array<FamilyNote, 1> menuClose{{{0, 1, 9, 0, 0.74}}};
constexpr std::array<FamilyNote, 2> unavailable{{{0, 0.33, -5, -7, 0.85}, {0.57, 0.92, -5, -7, 0.66}}};
constexpr std::array<FamilyNote, 3> complete{{{0, 0.18, 0, 0, 0.68}, {0.22, 0.39, 4, 4, 0.77}, {0.44, 1, 12, 12, 1}}};

// A row removed without lowering familySize would still compile and leave an empty last member.
constexpr std::array<FamilyMember, familySize> members{{
    {"confirm", {"Confirm", "決定"}, confirm, 0.175, 180, 0},
    {"cancel", {"Cancel", "キャンセル"}, cancel, 0.22, 225, -2},
    {"move", {"Move", "移動"}, move, 0.075, 83, 0},
    {"notify", {"Notify", "通知"}, notify, 0.32, 335, 3},
    {"menu-open", {"Open Menu", "メニューを開く"}, menuOpen, 0.149, 150, 0},
    {"menu-close", {"Close Menu", "メニューを閉じる"}, menuClose, 0.149, 150, 0},
    {"unavailable", {"Unavailable", "操作できない"}, unavailable, 0.134, 140, -9},
    {"complete", {"Complete", "完了"}, complete, 0.382, 390, 0},
}};

}  // namespace

std::span<const FamilyMember> familyMembers() { return members; }

}  // namespace plinkwell
