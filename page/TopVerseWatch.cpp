/*
 * Turns scroll moves and finished loads into at most one ask per interval for the verse at the
 * top, passing the answer on only when it differs from the last one.
 */
#include "TopVerseWatch.h"

#include "BrowserView.h"
#include "SuraPage.h"

#include <QTimer>
#include <QWebEnginePage>

TopVerseWatch::TopVerseWatch(SuraPage& page, QObject* parent)
    : QObject(parent), page_(page), throttle_(new QTimer(this)) {
    throttle_->setSingleShot(true);
    throttle_->setInterval(kIntervalMs);
    connect(throttle_, &QTimer::timeout, this, &TopVerseWatch::ask);
    // The first move of a scroll starts the interval; the moves within it
    // are answered together at its end.
    QWebEnginePage* webPage = page_.view()->page();
    connect(webPage, &QWebEnginePage::scrollPositionChanged, this, [this] {
        if (!throttle_->isActive())
            throttle_->start();
    });
    connect(webPage, &QWebEnginePage::loadFinished, this, &TopVerseWatch::refresh);
}

void TopVerseWatch::refresh() {
    if (!throttle_->isActive())
        throttle_->start();
}

void TopVerseWatch::ask() {
    page_.askTopVerse(this, [this](std::optional<VerseRef> verse) {
        // answered_ lets the first answer through even when it is nothing, which last_ alone,
        // starting empty, would swallow.
        if (answered_ && verse == last_)
            return;
        answered_ = true;
        last_ = verse;
        emit topVerseChanged(verse);
    });
}
