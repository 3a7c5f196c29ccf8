#pragma once

#include "VerseRef.h"

#include <QObject>

#include <optional>

class SuraPage;
class QTimer;

// Follows which verse stands at the top of a sura page as the reader
// scrolls: the first verse whose label is not scrolled past, as the reading
// place counts it.  Scrolling is never held up for it: the page is asked at
// most once per interval while it moves, without waiting for the answer.
class TopVerseWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;

    explicit TopVerseWatch(SuraPage& page, QObject* parent = nullptr);

    // Asks the page again soon (a new page was placed, a verse gone to).
    void refresh();

signals:
    // The verse at the top, or nothing on a page without verses.
    void topVerseChanged(std::optional<VerseRef> verse);

private:
    void ask();

    SuraPage& page_;
    QTimer* throttle_;
    std::optional<VerseRef> last_;
    bool answered_ = false;
};
