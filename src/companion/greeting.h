// The character's greetings: the phrase table and the choice of one phrase.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/datetime.h"
#include "runtime/random_source.h"
#include "toolkit/clock.h"

namespace companion {

// Some phrases stand in two rows, so they come twice as often.
inline constexpr std::array<std::string_view, 30> kGreetingPhrases = {
    "こんにちは",              // 0
    "ちょうしはどう？",        // 1
    "ドゾ・・・。",            // 2
    "お茶でも・・・。",        // 3
    "ふむふむ",                // 4
    "・・・・。",              // 5
    "おやつ？",                // 6
    "いま何時?",               // 7
    "ドーナツ！",              // 8
    "ハハァ",                  // 9
    "あそぼ",                  // 10
    "ドーナツ！",              // 11
    "ムムム・・",              // 12
    "グーグー",                // 13
    "ZZZzzz",                  // 14
    "あそぼ",                  // 15
    "おちゃのむ？",            // 16
    "おやつ！おやつ！",        // 17
    "？？",                    // 18
    "ハハァ",                  // 19
    "クマは元気？",            // 20
    "うさぎみたよ！",          // 21
    "ネコがいるみたい！",      // 22
    "・・・ねむい。",          // 23
    "はっ(ひらめいた)",        // 24
    "(何かいたずら中・・・)",  // 25
    "(考え中・・・)",          // 26
    "(わるだくみ中)",          // 27
    "(何かいたずら中・・・)",  // 28
    "(ねています・・・)",      // 29
};

inline constexpr std::string_view kSleepyPhrase = "もうねむい・・";

// The sleepy rule's time test over its three clock readings: the "am/pm"
// text, then the 24-hour "h" hour twice (each reading may see a later clock).
bool sleepy_time(std::string_view am_pm, int hour, int hour_again);

// The greeting for the first draw r (0..29) and, when the time test passed,
// the second draw q (0..9): q above 3 makes the character sleepy.
std::string_view greeting_choice(std::uint32_t r, bool sleepy_time, std::uint32_t q);

// The same with the three readings taken from one time of day.
std::string_view greeting_choice(std::uint32_t r, const runtime::LocalDateTime& time,
                                 std::uint32_t q);

// One greeting as the program makes it: reseed from the UTC milliseconds
// since midnight before each of the two draws, read the local clock anew for
// each part of the time test.
std::string_view choose_greeting(runtime::RandomSource& random, const toolkit::Clock& clock);

}  // namespace companion
