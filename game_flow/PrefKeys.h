#pragma once

#include <string_view>

// Every preference key the game reads or writes, spelled once. Keys are
// case-sensitive: "PLAYER" (the shark played) and "Player" (the main menu's
// character pick) are unrelated.
namespace tf::PrefKeys {

inline constexpr std::string_view Coins = "COINS";                // int, coin balance
inline constexpr std::string_view CurrentPlayer = "PLAYER";       // int, shark played
inline constexpr std::string_view CurrentLevel = "CurrentLevel";  // int, 1-based level to play
inline constexpr std::string_view Complete = "Complete";          // int, level to record
inline constexpr std::string_view GameEnd = "GameEnd";            // int, never written
inline constexpr std::string_view FreeMode = "FreeMode";          // int, 1 = free mode next
inline constexpr std::string_view Tutorial = "Tutorial";          // int, 1 = tutorial done
inline constexpr std::string_view Value1 = "value1";              // int, never written
inline constexpr std::string_view CurrentQuest = "currentQuest";  // int, never written
inline constexpr std::string_view Started = "Started";            // int, 1 = name entered
inline constexpr std::string_view PlayerName = "PlayerName";      // text
inline constexpr std::string_view Lang = "Lang";                  // int, language panel shown
inline constexpr std::string_view Volume = "Volume";              // int, 1 = sound off
inline constexpr std::string_view MenuCharacter = "Player";       // int, main-menu character
inline constexpr std::string_view Scene = "Scene";                // int, 1 city, 0 jungle
inline constexpr std::string_view Demo = "demo";                  // int, demo requested
inline constexpr std::string_view Policy = "Policy";              // int, < 0 shows consent
inline constexpr std::string_view FirstSessionKeyByteBrew = "FirstSessionKeyByteBrew";  // text
inline constexpr std::string_view AttackCount = "AttackCount";  // int, special attacks left
inline constexpr std::string_view Level = "Level";              // int, player level
inline constexpr std::string_view HP = "HP";                    // int, player max hit points
inline constexpr std::string_view MP = "MP";                    // int, player max mana
inline constexpr std::string_view Exp = "Exp";                  // int, player experience
inline constexpr std::string_view MaxExp = "MaxExp";            // int, experience to level
inline constexpr std::string_view PlayerX = "PlayerX";          // float, spawn position
inline constexpr std::string_view PlayerY = "PlayerY";
inline constexpr std::string_view PlayerZ = "PlayerZ";
inline constexpr std::string_view SetTexture = "setTexture";  // int, body texture
inline constexpr std::string_view SetHat = "setHat";          // int, hat
inline constexpr std::string_view SetGlasses = "setGlasses";  // int, glasses
inline constexpr std::string_view Ads = "Ads";                // int, wardrobe videos
inline constexpr std::string_view Mode = "Mode";              // int, 1 = mode unlocked

}  // namespace tf::PrefKeys

// What readers get for an absent key, where that is not 0 or the empty text.
namespace tf::PrefDefaults {

inline constexpr int Coins = 500;
inline constexpr int Policy = -1;
inline constexpr int AttackCount = 2;
inline constexpr int Level = 1;
inline constexpr int HP = 100;
inline constexpr int MP = 75;
inline constexpr int MaxExp = 100;

}  // namespace tf::PrefDefaults
