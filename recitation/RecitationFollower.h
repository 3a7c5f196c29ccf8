#pragma once

#include "ReadingPlace.h"

#include <QObject>

#include <optional>

class QuranReader;
class ReadingView;

// Keeps the page with the verse being recited.  The rule: the page follows
// while the verse recited before is on screen when the next one starts.
// Then the next verse becomes the current verse and, when its label is out
// of view, is scrolled to the top (at a sura's end the next sura's page is
// shown).  A reader who scrolls or goes elsewhere keeps that place: the
// verse is still made current when its sura is on the page, but the page
// does not move; scrolling back to the recited verse, or Play, Next or
// Previous, makes it follow again.
class RecitationFollower : public QObject {
    Q_OBJECT
public:
    RecitationFollower(QuranReader& reader, ReadingView& view, QObject* parent = nullptr);

    // The next verse is followed whatever is on screen (Play, Next,
    // Previous).
    void followNext() { forced_ = true; }
    // A verse starts; the basmala shows the verse 1 it opens.
    void follow(const VerseRef& verse);
    // Playback ended: nothing is followed until the next start.
    void reset();

signals:
    // The page was moved (scrolled or composed) for the verse.
    void followed(const VerseRef& verse);

private:
    // The page's answer to the follow script (see follow).
    void answered(const VerseRef& verse, bool moved, quint64 generation, bool lastOnScreen,
                  bool nextOnPage);
    void settle(const VerseRef& verse, bool lastOnScreen, bool onPage);

    QuranReader& reader_;
    ReadingView& view_;
    int shownSura_ = 0;
    std::optional<VerseRef> last_;
    bool forced_ = true;
    bool composing_ = false;
    std::optional<VerseRef> pending_; // arrived while a sura was composed
    quint64 generation_ = 0;
};
