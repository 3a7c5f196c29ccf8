/*
 * Drives the reading view. Sura pages are composed by SuraPageComposer through a host of callbacks
 * into the context, the tree and the view. The class also loads the start page and the program's
 * own pages, and routes clicked links. One cancel flag, shared with the composer by pointer, stops
 * a running composition: start-page commands set it, and verse commands clear it before composing.
 * Compositions yield to the event loop, so another call can run inside one, and composing_ counts
 * how deep they are nested. Signals report what was placed, and other parts use them for status
 * text and page recovery.
 */
#include "QuranReader.h"

#include "AppContext.h"
#include "AppLog.h"
#include "BrowserComposerView.h"
#include "BrowserView.h"
#include "LibraryLayout.h"
#include "ResReader.h"
#include "SuraCatalogue.h"
#include "SuraPage.h"
#include "SuraTree.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>

namespace {

// This lets input, including new commands, run while a page is composed or loaded.
void yieldToEvents() {
    QCoreApplication::processEvents();
}

// This builds the tree key of a sura, for example 7 → "c7", which selectedSura reads back.
QString suraKey(int sura) {
    return QStringLiteral("c%1").arg(sura);
}

} // namespace

QuranReader::QuranReader(AppContext& context, BrowserView* view, SuraTree* tree, QObject* parent)
    : QObject(parent), context_(context), view_(view), tree_(tree),
      page_(new SuraPage(view, this)) {
    connect(view, &BrowserView::linkClicked, this, &QuranReader::onLinkClicked);
}

QString QuranReader::pageAddress(const QString& name) {
    return QStringLiteral("res://") + ResReader::programDirectory() +
           QStringLiteral("\\miravel.EXE/HTML/") + name;
}

QString QuranReader::selectedEntryKey() const {
    return tree_ ? SuraTree::keyOf(tree_->selectedNode()) : QString();
}

int QuranReader::selectedSura() const {
    const QString key = selectedEntryKey();
    if (!key.startsWith(QLatin1Char('c')))
        return 0;
    // For example, "c12" gives 12, while "c200", "Main" and a bare "c" give 0.
    const int sura = key.mid(1).toInt();
    return sura >= 1 && sura <= LibraryLayout::kSuraCount ? sura : 0;
}

bool QuranReader::showSura(int sura) {
    // A sura whose resource id maps back to no sura (0) is refused before anything is composed.
    if (LibraryLayout::suraOfVerseTextId(LibraryLayout::verseTextId(sura)) == 0)
        return false;
    if (!DispalyHTML(LibraryLayout::verseTextId(sura)))
        return false;
    // Only a page placed whole names its sura: a composition stopped by a
    // newer one must not overwrite the newer sura's status text.
    emit suraShown(sura, context_.catalogue().treeText(sura));
    return true;
}

void QuranReader::showRootPage() {
    cancelDisplay_ = true;
    const QString start = pageAddress(QStringLiteral("MIRAVEL.HTML"));
    yieldToEvents();
    if (view_)
        view_->Navigate(start);
    yieldToEvents();
    if (view_)
        view_->Navigate(start);
    emit startPageShown();
}

bool QuranReader::DispalyHTML(int resourceId) {
    if (!view_)
        return false;
    // The adapter lives only for this one composition, on the stack.
    BrowserComposerView view(view_);
    return composeWith(resourceId, view, &yieldToEvents);
}

bool QuranReader::composeWith(int resourceId, ComposerView& view,
                              const std::function<void()>& yield) {
    const AppSettings& settings = context_.settings().values();
    ComposerHost host;
    host.orderString = settings.OrderString;
    host.arabicLibraryFile = settings.ArabicLibraryFile;
    host.translationLibraryFile = settings.TranslationLibraryFile;
    host.transliterationLibraryFile = settings.TransliterationLibraryFile;
    host.pageAddress = &QuranReader::pageAddress;
    host.library = [this](const QString& file) { return context_.library(file); };
    host.treeNodeText = [this](int sura) { return context_.catalogue().treeText(sura); };
    host.englishName = [this](int sura) { return context_.catalogue().englishName(sura); };
    host.selectSuraNode = [this](int sura) {
        if (tree_)
            tree_->selectNode(tree_->nodeByKey(suraKey(sura)));
    };
    host.focusTree = [this] {
        if (tree_)
            tree_->setFocus();
    };
    host.yield = yield;
    // The composer reads the flag through this pointer, so a cancel set during a yield is seen by
    // the composition that is running.
    host.cancelDisplay = &cancelDisplay_;
    // Any setting text other than "0", including an empty one, turns the marks on.
    host.verseEndMarks = context_.settings().text(Setting::VerseEndMarks) != QLatin1String("0");
    // A counter is used instead of a bool so that a nested composition ending does not clear
    // isComposing while the outer one still runs.
    ++composing_;
    const bool whole = composer_.DispalyHTML(resourceId, host, view);
    --composing_;
    // pageShown is emitted whether the page was placed whole or stopped. PageRecovery uses it to
    // retry once a composition is over.
    emit pageShown();
    return whole;
}

void QuranReader::showStartPage() {
    cancelDisplay_ = true;
    yieldToEvents();
    if (view_)
        view_->Navigate(pageAddress(QStringLiteral("MIRAVEL.HTML")));
    yieldToEvents();
    // After the start page loads, the tree's node 1 is marked.
    if (tree_)
        tree_->selectNode(tree_->node(1));
    emit startPageShown();
}

void QuranReader::showOwnPage(BrowserView* view, const QString& pageName,
                              const QString& bodyMarkup) {
    if (!view)
        return;
    view->Navigate(pageAddress(pageName));
    // Waiting for the load makes the new body replace the new page's body, not the old page's.
    view->waitForLoad();
    view->setBodyInnerHtml(bodyMarkup);
}

bool QuranReader::goToVerse(int sura, int verse) {
    // The flag is cleared because a cancel left set by showStartPage or showRootPage would
    // otherwise still be set when this composition begins.
    cancelDisplay_ = false;
    if (!showSura(sura) || !view_)
        return false;
    TextRange range = view_->createTextRange();
    // The label reads "sura : verse", for example "2 : 25". Matching whole words keeps it from
    // landing on "2 : 250".
    if (!range.findWholeText(QStringLiteral("%1 : %2").arg(sura).arg(verse))) {
        qCInfo(lcApp) << "verse label not on the page:" << sura << verse;
        return false;
    }
    range.Select();
    // The label stands under its verse: the verse itself starts at the top,
    // below the room that parts it from the verse before.
    page_->scrollToTop(VerseRef{sura, verse});
    emit verseShown(sura, verse);
    // Composing gave the tree the focus; a reader who went to a verse reads
    // on from it, so the verse keys and "Copy verse" act on the page at once.
    // (In a window not active, the page has the focus once it is.)
    view_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool QuranReader::showPlace(const VerseRef& place) {
    cancelDisplay_ = false;
    if (!showSura(place.sura) || !view_)
        return false;
    // Unlike goToVerse, nothing is selected here and the focus is left where it is.
    if (!page_->scrollToTop(place)) {
        qCInfo(lcApp) << "verse label not on the page:" << place.sura << place.verse;
        return false;
    }
    emit verseShown(place.sura, place.verse);
    return true;
}

std::optional<VerseRef> QuranReader::placeOnScreen() const {
    if (!view_)
        return std::nullopt;
    return page_->verseAtTop();
}

int QuranReader::verseCount(int sura) const {
    return context_.catalogue().verseCount(sura);
}

void QuranReader::onLinkClicked(const QUrl& url) {
    // The scheme is lowercased, so "RES" and "HTTPS" links match too.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("res")) {
        if (view_)
            view_->Navigate(url.toString());
        return;
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // When no openExternal is set, a web link is dropped without a log line. When it is set
        // and the shell refuses, the refusal is logged.
        if (context_.openExternal && !context_.openExternal(url.toString()))
            qCInfo(lcApp) << "the desktop shell did not open" << url.toString();
        return;
    }
    // Every other scheme is only logged.
    qCInfo(lcApp) << "link not followed:" << url.toString();
}
