#include "RecitationFollower.h"

#include "QuranReader.h"
#include "ReadingView.h"
#include "SuraPage.h"

RecitationFollower::RecitationFollower(QuranReader& reader, ReadingView& view, QObject* parent)
    : QObject(parent), reader_(reader), view_(view) {
    connect(&reader_, &QuranReader::suraShown, this, [this](int sura) { shownSura_ = sura; });
    connect(&reader_, &QuranReader::startPageShown, this, [this] { shownSura_ = 0; });
}

void RecitationFollower::reset() {
    last_.reset();
    pending_.reset();
    forced_ = true;
    ++generation_;
}

void RecitationFollower::follow(const VerseRef& verse) {
    if (composing_) {
        pending_ = verse;
        return;
    }
    // The answers come in order: the next verse's asks about this one, after
    // this one's scrolling, whether or not its answer is still wanted.
    const std::optional<VerseRef> last = last_;
    last_ = verse;
    const bool move = forced_;
    forced_ = false;
    const quint64 generation = ++generation_;
    // Asked without waiting, so the page never holds up the recitation.
    reader_.page().askFollow(last, verse, move, this,
                             [this, verse, move, generation](bool lastOnScreen, bool onPage) {
                                 answered(verse, move, generation, lastOnScreen, onPage);
                             });
}

void RecitationFollower::answered(const VerseRef& verse, bool moved, quint64 generation,
                                  bool lastOnScreen, bool nextOnPage) {
    if (generation != generation_)
        return; // a newer verse has started meanwhile
    settle(verse, moved || lastOnScreen, nextOnPage && shownSura_ == verse.sura);
}

void RecitationFollower::settle(const VerseRef& verse, bool lastOnScreen, bool onPage) {
    if (onPage) {
        view_.setCurrentVerse(verse);
        if (lastOnScreen)
            emit followed(verse);
        return;
    }
    if (!lastOnScreen)
        return;
    // The sura goes on in the next one: its page is composed for the verse.
    composing_ = true;
    view_.goToVerse(verse);
    composing_ = false;
    emit followed(verse);
    if (const auto waiting = std::exchange(pending_, std::nullopt)) {
        forced_ = true; // the page was just placed for the recitation
        follow(*waiting);
    }
}
