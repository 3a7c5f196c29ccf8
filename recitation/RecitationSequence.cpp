/*
 * Builds the order of a recitation one step at a time. The constructor settles the options once,
 * start resets the position, and each call of next returns one file to play (a basmala, a verse or
 * a repetition) until it returns nothing. The position lives in verse_, repetition_, pass_ and the
 * basmala flags, and enter is where a new verse is taken up. following and stepped walk reading
 * order using the sura lengths from verseCount_. start must come before next: begun_ makes the
 * first next return the starting verse itself.
 */
#include "RecitationSequence.h"

#include <algorithm>

namespace {

constexpr int kSuraCount = 114;

} // namespace

RecitationSequence::RecitationSequence(RecitationOptions options, VerseCount verseCount,
                                       bool hasBasmala)
    : options_(options), verseCount_(std::move(verseCount)), hasBasmala_(hasBasmala) {
    // Clamped again here so repetition counting in next always ends: a stored 0 plays each verse
    // once, and 25 plays it 10 times.
    options_.repeats = std::clamp(options_.repeats, 1, RecitationOptions::kMaxRepeats);
    if (options_.rangeOn && (options_.rangeTo < options_.rangeFrom))
        options_.rangeOn = false;
}

void RecitationSequence::start(const VerseRef& verse, bool withBasmala) {
    // A start outside an active range goes to its first verse: with range 2:1..2:5, starting at
    // 3:4 plays from 2:1.
    verse_ = options_.rangeOn && !inRange(verse) ? options_.rangeFrom : verse;
    begun_ = false;
    withBasmala_ = withBasmala;
    inBasmala_ = false;
    repetition_ = 0;
    pass_ = 1;
}

bool RecitationSequence::basmalaDue(const VerseRef& verse) const {
    // Only when the folder holds a basmala file; suras 1 and 9 never get one before verse 1.
    return hasBasmala_ && verse.verse == 1 && verse.sura != 1 && verse.sura != 9;
}

bool RecitationSequence::inRange(const VerseRef& verse) const {
    return !(verse < options_.rangeFrom) && !(options_.rangeTo < verse);
}

std::optional<VerseRef> RecitationSequence::following(const VerseRef& verse,
                                                      bool acrossSuras) const {
    // Past a sura's last verse, the next sura's verse 1 follows only when crossing is allowed and
    // the sura is below 114.
    if (verse.verse < verseCount_(verse.sura))
        return VerseRef{verse.sura, verse.verse + 1};
    if (acrossSuras && verse.sura < kSuraCount)
        return VerseRef{verse.sura + 1, 1};
    return std::nullopt;
}

std::optional<RecitationStep> RecitationSequence::enter(const VerseRef& verse, bool afterPause) {
    verse_ = verse;
    repetition_ = 1;
    inBasmala_ = withBasmala_ && basmalaDue(verse);
    withBasmala_ = true; // only the starting verse may go without it
    return RecitationStep{verse, inBasmala_, afterPause};
}

std::optional<RecitationStep> RecitationSequence::next() {
    if (!begun_) {
        begun_ = true;
        return enter(verse_, false);
    }
    if (inBasmala_) {
        inBasmala_ = false;
        return RecitationStep{verse_, false, false};
    }
    // With repeats 3 a verse gives its first step from enter and two more here, each marked to
    // follow a pause; the basmala is never repeated.
    if (repetition_ < options_.repeats) {
        ++repetition_;
        return RecitationStep{verse_, false, true};
    }
    if (options_.rangeOn) {
        // A range whose end names no verse (1:1 to 1:200) ends at the last
        // verse before it.
        const auto after = verse_ == options_.rangeTo ? std::nullopt : following(verse_, true);
        if (after && inRange(*after))
            return enter(*after, false);
        // With rangeTimes 2, pass 1 plays through, the range restarts once at its first verse
        // after a pause, and play ends when pass 2 finishes; 0 never ends.
        if (options_.rangeTimes != 0 && pass_ >= options_.rangeTimes)
            return std::nullopt;
        ++pass_;
        return enter(options_.rangeFrom, true);
    }
    const auto after = following(verse_, options_.nextSura);
    return after ? enter(*after, false) : std::nullopt;
}

VerseRef RecitationSequence::stepped(const VerseRef& verse, int step) const {
    VerseRef place = verse;
    const bool across = options_.nextSura || options_.rangeOn;
    for (; step > 0; --step) {
        const auto after = following(place, across);
        if (!after)
            break;
        place = *after;
    }
    for (; step < 0; ++step) {
        if (place.verse > 1)
            --place.verse;
        else if (across && place.sura > 1)
            place = VerseRef{place.sura - 1, std::max(1, verseCount_(place.sura - 1))};
        else
            break;
    }
    return place;
}
