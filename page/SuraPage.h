#pragma once

#include "BrowserView.h"
#include "VerseRef.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

class QWebEngineProfile;
class TopVerseWatch;

// The sura page on screen, for every feature that reads or marks it.  What
// a verse is on the page (the run of paragraphs the composer writes before
// each verse's label) is known in one place, the script resource behind
// this class; features ask in verses, never in markup.
//
// Two kinds of call: the answered ones wait for the page (they are for a
// reader's action: a key, a menu, going to a verse), the asking ones take a
// callback and never hold up the program (for what runs while the reader
// scrolls or listens).  Calls made before a page is loaded, or on a page
// without verses, answer nothing.
class SuraPage : public QObject {
    Q_OBJECT
public:
    // A verse as the page holds it.
    struct ShownVerse {
        VerseRef verse;
        // Its texts in display order, as their paragraphs hold them (an
        // empty one where a library lacks the verse or its text is hidden).
        QStringList texts;
    };

    // A note beside a verse in the page's margin; each line is a class and
    // the text shown under it.
    struct MarginMark {
        int verse = 0;
        QList<std::pair<QString, QString>> lines;
    };

    explicit SuraPage(BrowserView* view, QObject* parent = nullptr);

    // Puts the page script (and its sheet) on every page `profile` loads.
    static void installInto(QWebEngineProfile* profile);

    BrowserView* view() const { return view_; }
    // The profile the page's view loads with: what is put on it (a sheet, a
    // script) goes on every page the view shows from then on.
    QWebEngineProfile* profile() const;
    // Follows the verse at the top of the view as the reader scrolls.
    TopVerseWatch& topVerseWatch() const { return *watch_; }

    // --- Answered -----------------------------------------------------------
    // Scrolls the page so that the verse starts at the top of the view (the
    // label of the verse before just out of sight).  False without it.
    bool scrollToTop(const VerseRef& verse);
    // The verse at the top of the view: the first whose label is not
    // scrolled past, the last when all are.
    std::optional<VerseRef> verseAtTop();
    // The middle of the start of the verse's label, in the view's own
    // coordinates, scrolled into view first where it is not.
    std::optional<QPoint> labelPoint(const VerseRef& verse);
    // The verse under `position` (the view's own coordinates): the verse
    // whose texts, rule or label lie there, or between two verses the one
    // below.  The title, the opening lines and other pages have none.
    std::optional<ShownVerse> verseAt(const QPoint& position);
    // The verse's texts in display order; nothing when it is not on the page.
    std::optional<QStringList> verseTexts(const VerseRef& verse);
    // Takes the text at display position `position` (0 the first) of the
    // verse off the page, keeping its room, or puts it back.  True when
    // anything changed.
    bool hideText(const VerseRef& verse, int position);
    bool showText(const VerseRef& verse, int position);
    // Puts every hidden text back; answers how many.
    int showAllTexts();

    // --- Sent, not waited for ------------------------------------------------
    // Marks the verse as current (its label highlighted and focused, its
    // texts barred and described to a screen reader); nothing clears it.
    void markVerse(const std::optional<VerseRef>& verse);
    // Keeps separators, pictures and the "." between texts from screen
    // readers (see the script).
    void quietSeparators();
    // Puts the marks of class `markClass` beside the verses of sura `sura`
    // (those placed before go), their lines under `noteClass`, with their
    // own `style`.
    void placeMarginMarks(int sura, const QString& markClass, const QString& noteClass,
                          const QList<MarginMark>& marks, const QString& style);

    // --- Asked: the answer comes later, on the event loop ----------------------
    void askTopVerse(QObject* receiver, std::function<void(std::optional<VerseRef>)> answer);
    // Whether verse `last` is on screen and verse `next` on the page; with
    // `move`, or `last` on screen, a `next` out of view is scrolled to the top.
    void askFollow(const std::optional<VerseRef>& last, const VerseRef& next, bool move,
                   QObject* receiver,
                   std::function<void(bool lastOnScreen, bool nextOnPage)> answer);
    // Any verb of the page script by name, answered later: for a feature
    // whose verb is not typed here yet.
    void ask(const QString& verb, const QVariantList& arguments, QObject* receiver,
             std::function<void(const QVariant&)> answer);

    // The scripts the view runs around a print: each verse's last text, rule
    // and label kept on one sheet, and undone after.
    static QString printGroupScript();
    static QString printUngroupScript();

    // The script that calls `verb` with `arguments` (strings, numbers,
    // booleans, lists and maps), answering null where the page lacks the
    // page script.
    static QString callScript(const QString& verb, const QVariantList& arguments = {});

private:
    std::optional<QVariant> call(const QString& verb, const QVariantList& arguments = {});
    void send(const QString& verb, const QVariantList& arguments = {});
    // The view's zoom: the page measures in its own pixels, which it enlarges.
    double zoom() const;

    QPointer<BrowserView> view_;
    TopVerseWatch* watch_;
};
